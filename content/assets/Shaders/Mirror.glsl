// A rear-view mirror: the picture of its camera, or without one, smoked glass.

#include "Include/Lighting"

#property color _Color "#E6ECF2"
#property texture _MainTex "white"

#ifdef FRAGMENT
void main() {
#ifdef HAS_MainTex
    OutputFlat(vec4(texture(_MainTex, vUv).rgb * _Color.rgb, 1.0));
#else
    vec3 behind = normalize(vec3(0.0, 0.5 * (vUv.y - 0.45), 1.0));
    Output(vec4(0.22 * Reflection(behind, 0.7) * _Color.rgb, 1.0));
#endif
}
#endif
