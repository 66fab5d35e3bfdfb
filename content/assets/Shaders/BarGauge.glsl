// A luminous bar, filled from the left as far as `_Value`.

#include "Include/Common"

#property color _Color "#00FF00"
#property float _Value 0

#ifdef FRAGMENT
void main() {
    float filled = saturate((_Value - vUv.x) / fwidth(vUv.x) + 0.5);
    Output(vec4(_Color.rgb * mix(0.04, 1.0, filled), 1.0));
}
#endif
