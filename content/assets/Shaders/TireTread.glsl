// Rubber that a sliding tyre has left. It only darkens the ground, so it suits any light. The first texture coordinate
// runs across the strip, and the vertex alpha tells how hard the tyre slid.

#include "Include/Common"

#property color _Color "#242220E0"
#property float _Ribs 4
#state {"blend": "Multiply", "cull": "Off", "depthBias": 2, "queue": 2600}

#ifdef FRAGMENT
void main() {
    float across = vUv.x;
    float shoulders = smoothstep(0.0, 0.1, min(across, 1.0 - across));

    // Grooves that are finer than a pixel would shimmer, so they fade to their mean.
    float ribs = across * _Ribs;
    float rib = smoothstep(0.04, 0.2, abs(fract(ribs + 0.5) - 0.5));
    float tread = mix(0.35 + 0.65 * rib, 0.85, saturate(2.5 * fwidth(ribs)));

    float patchy = 0.87 + 0.13 * sin(2.3 * vWorld.x + 2.0 * sin(1.7 * vWorld.z)) * sin(3.1 * vWorld.z + 5.0 * across);
    Output(vec4(_Color.rgb, _Color.a * sqrt(saturate(vColor.a)) * shoulders * tread * patchy));
}
#endif
