// A whole plant on one upright card that turns to the eye, lit as if it were round.

#include "Include/Leaves"

#ifdef VERTEX
vec3 Moved(vec3 world) {
    vTint = OwnTint();
    vec3 toEye = normalize((uEye.xyz - ObjectOrigin()) * vec3(1.0, 0.0, 1.0) + vec3(1e-4, 0.0, 0.0));
    vec3 right = vec3(-toEye.z, 0.0, toEye.x) * (fract(Chance() * 16.0) < 0.5 ? 1.0 : -1.0);
    vNormal = toEye * 0.7 + right * (2.6 * aUv.x - 1.3) + vec3(0.0, 1.2 * aUv.y - 0.2, 0.0);
    return ObjectOrigin() + (right * aPosition.x + vec3(0.0, aPosition.y, 0.0)) * aToWorldY.y;
}
#else
void main() {
    OutputLeaves(normalize(vNormal));
}
#endif
