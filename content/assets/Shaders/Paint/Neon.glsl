// Tubes, and the light that they throw on the ground. The mesh's alpha is the strength of the light, and the whiter its
// colour, the whiter it burns.

#label "Car/Neon"
#include "Include/Common"

#property color _Color "#FFFFFF"
#state {"blend": "Additive", "depthBias": 4, "queue": 2700}

#ifdef FRAGMENT
void main() {
    float outshone = (1.0 - vColor.r) * 0.55 * saturate(Brightest(uSunLight.rgb));
    Output(vec4(_Color.rgb + vColor.rgb * Brightest(_Color.rgb) * 0.3, vColor.a * (1.0 - outshone)));
}
#endif
