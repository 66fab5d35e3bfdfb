// Dials and needles: print that catches what light there is, and glows by `_EmissionLM` when the lamps are on.

#define MATTE
#include "Include/Lighting"

#property texture _MainTex "white"
#property texture _Illum "white"
#property float _EmissionLM 0

#ifdef FRAGMENT
const float kSharper = -0.8;  // mip levels; the numerals are only a few pixels high

void main() {
    // The hood keeps the sun off, so dials read the same whichever way the car points.
    vec3 light = min(1.6 * uAmbientSky.rgb + 0.4 * uSunLight.rgb, 1.0) * 0.9 + 0.015;
    vec3 print = texture(_MainTex, vUv, kSharper).rgb * mix(light, vec3(Brightest(light)), 0.8);
    vec3 glow = texture(_Illum, vUv, kSharper).rgb * _EmissionLM;
    Output(vec4(max(print, glow) * vColor.rgb, 1.0));
}
#endif
