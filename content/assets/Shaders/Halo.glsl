// The glare round a lamp at night, on a card that turns to the eye.

#define MOVES_VERTICES
#include "Include/Common"

#property color _Color "#FFFFFF"
#property float _Night 0
#state {"blend": "Additive", "cull": "Off"}

#ifdef VERTEX
vec3 Moved(vec3 world) {
    // It shrinks more slowly than the lamp does, so that a row of lamps can be followed far into the dark.
    vec3 toEye = uEye.xyz - ObjectOrigin();
    float size = _Night * aToWorldY.y * (1.0 + 0.004 * length(toEye));
    return ObjectOrigin() + normalize(toEye) * 0.6 + (uEyeRight.xyz * aPosition.x + uEyeUp.xyz * aPosition.y) * size;
}
#else
void main() {
    float off = length(vUv * 2.0 - 1.0);
    float glare = (exp(-off * off * 70.0) * 1.2 + 0.4 * exp(-off * 3.5)) * saturate(1.0 - off);
    Output(vec4(_Color.rgb, glare * (1.0 - saturate(2.4 * uAmbientSky.g))));
}
#endif
