// The light around a lamp, on a card that faces the way it shines. It shows best from ahead and in the dark.

#define MOVES_VERTICES
#include "Include/Common"

#state {"blend": "Additive"}

#ifdef VERTEX
// Straight towards the eye, which lifts it clear of the bodywork and leaves it where it is in the picture.
vec3 Moved(vec3 world) {
    vec3 toEye = uEye.xyz - world;
    return world + toEye * min(0.4 / length(toEye), 0.5);
}
#else
void main() {
    float inside = saturate(1.0 - 2.0 * distance(vUv, vec2(0.5)));
    float facing = smoothstep(0.1, 0.8, dot(normalize(vNormal), normalize(uEye.xyz - vWorld)));
    float daylight = saturate(3.0 * Brightest(uAmbientSky.rgb));
    Output(vec4(vColor.rgb, vColor.a * inside * inside * facing * mix(0.9, 0.35, daylight)));
}
#endif
