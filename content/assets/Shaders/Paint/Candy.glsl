// Tinted lacquer over bright metal: it burns in "_SpecColor" where it faces the eye, and sinks to "_Color" elsewhere.

#label "Car/Candy"
#include "Include/Lacquer"

#property color _Color "#200004"
#property color _SpecColor "#FF1020"

#ifdef FRAGMENT
void main() {
    vec3 normal = normalize(vNormal);
    // Seen aslant, the light passes through more of the dye.
    vec3 dye = pow(max(_SpecColor.rgb, 1e-4), vec3(1.0 / max(dot(normal, ToEye()), 0.3)));
    Output(ShadeCoat(Coat(_Color.rgb, dye * _SpecColor.a * 1.25, 1.0), normal));
}
#endif
