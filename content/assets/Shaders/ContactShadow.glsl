// The sky that a car hides from the ground under it: a soft patch on a unit plane, of any scale.

#define MOVES_VERTICES
#include "Include/Common"

#property color _Color "#0C0D12D8"
#property float _Softness 0.75
#state {"blend": "Multiply", "depthBias": 3, "queue": 2620}

VARYING vec4 vPlace;  // xy: from the middle; zw: half of the patch's size, m

#ifdef VERTEX
vec3 Moved(vec3 world) {
    vec2 size = vec2(length(vec3(aToWorldX.x, aToWorldY.x, aToWorldZ.x)),
                     length(vec3(aToWorldX.z, aToWorldY.z, aToWorldZ.z)));
    vPlace = vec4(aPosition.xz * size, 0.5 * size);
    return world;
}
#else
void main() {
    float outside = length(max(abs(vPlace.xy) - vPlace.zw + _Softness, 0.0));
    Output(vec4(_Color.rgb, _Color.a * (1.0 - smoothstep(0.0, _Softness, outside))));
}
#endif
