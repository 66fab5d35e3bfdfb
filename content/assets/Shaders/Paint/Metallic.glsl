// Solid, metallic, matte and two-tone paint, and plating: "_Color" under flakes of "_SpecColor".

#label "Car/Metallic"
#include "Include/Lacquer"

#property color _Color "#B8BCC2"
#property color _SpecColor "#000000"

#ifdef FRAGMENT
void main() {
    Output(ShadeCoat(Coat(_Color.rgb, _SpecColor.rgb * _SpecColor.a, 0.4), normalize(vNormal)));
}
#endif
