// The shadow that the sun throws from two boxes, a car's body and its cabin. It is drawn on a unit plane that heads as
// the car does and is centred on the shadow of the point `_CentreHeight` above the car's origin. Its scale only tells
// when it is in view: it is redrawn just large enough.

#define MOVES_VERTICES
#include "Include/Common"

// Half the width, half the length and the middle's z; then the heights of the body's foot and top and of the roof, m.
#property vector _Body [0.8, 2, 0, 0]
#property vector _Cabin [0.7, 1, 0, 0]
#property vector _Heights [0.1, 0.9, 1.4, 0]
#property float _CentreHeight 0.5
#state {"blend": "Multiply", "depthBias": 3, "queue": 2610}

const float kLongest = 4.0;  // for a metre of height; it has faded by then
const float kBlur = 0.16;

VARYING vec4 vPlace;  // xy: from the plane's middle, m; zw: how far a shadow falls for each metre of height
VARYING vec4 vShade;

// The middle of a box's shadow, and from there to the shadow of its top.
vec4 Sweep(vec4 box, vec2 heights, vec2 fall) {
    return vec4(vec2(0.0, box.z) + fall * (0.5 * (heights.x + heights.y) - _CentreHeight),
                fall * 0.5 * (heights.y - heights.x));
}

#ifdef VERTEX
vec3 Moved(vec3 world) {
    vec3 right = normalize(vec3(aToWorldX.x, aToWorldY.x, aToWorldZ.x));
    vec3 forward = normalize(vec3(aToWorldX.z, aToWorldY.z, aToWorldZ.z));
    float up = max(dot(uToSun.xyz, cross(forward, right)), 1e-3);
    vec2 fall = -vec2(dot(uToSun.xyz, right), dot(uToSun.xyz, forward)) / up;

    // The sky's light is what is left in it.
    vec3 sun = uSunLight.rgb * up * (1.0 - uShadowLight.rgb);
    float strength = 1.0 - smoothstep(0.65 * kLongest, kLongest, length(fall));
#ifdef SHADOWS
    strength = 0.0;  // the car casts a true one
#endif
    vShade = vec4(1.0 - sun / (uAmbientSky.rgb + uSunLight.rgb * up + 1e-4), strength);

    vec4 sweep = Sweep(_Body, _Heights.xz, fall);
    vPlace = vec4(sweep.xy + 2.0 * aPosition.xz * (_Body.xy + abs(sweep.zw) + kBlur), fall);
    return ObjectOrigin() + (strength > 0.0 ? right * vPlace.x + forward * vPlace.y : vec3(0.0));
}
#else
// A box's shadow is a hexagon: where three bands cross.
float Covered(vec4 box, vec2 heights) {
    vec4 sweep = Sweep(box, heights, vPlace.zw);
    vec2 at = vPlace.xy - sweep.xy;
    vec2 across = normalize(vec2(vPlace.w, -vPlace.z) + 1e-5);
    vec3 depth = vec3(box.xy + abs(sweep.zw) - abs(at), dot(box.xy, abs(across)) - abs(dot(at, across)));
    vec3 inside = smoothstep(-kBlur, kBlur, depth);
    return inside.x * inside.y * inside.z;
}

void main() {
    float lit = (1.0 - Covered(_Body, _Heights.xy)) * (1.0 - Covered(_Cabin, _Heights.yz));
    Output(vec4(vShade.rgb, vShade.a * (1.0 - lit)));
}
#endif
