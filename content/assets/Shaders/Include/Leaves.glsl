// What near and far plants share. Each plant has a tint of its own, which it keeps from one to the other.

#define MOVES_VERTICES
#define MATTE
#include "Include/Lighting"
#include "Include/Cards"

#property texture _MainTex "white"
#state {"blend": "Cutout", "cull": "Off"}

VARYING vec3 vTint;

#ifdef VERTEX

float Chance() {
    return fract(dot(ObjectOrigin().xz, vec2(0.7548, 0.5698)));
}

vec3 OwnTint() {
    return mix(vec3(0.82, 0.92, 0.95), vec3(1.25, 1.1, 0.95), Chance());
}

#else

void OutputLeaves(vec3 normal) {
    vec4 leaf = CardColor(_MainTex);
    if (leaf.a < _Cutoff) discard;

    // Light wraps round a crown, and shines through its leaves.
    Surface surface = Surface(leaf.rgb * vColor.rgb * vTint, 1.0, normal, 0.0, 0.0, 1.0, vec3(0.0));
    vec3 toEye = ToEye();
    float through = pow(saturate(-dot(toEye, uToSun.xyz)), 4.0) * 0.3;
    vec3 sun = mix(SunLight(uToSun.xyz * 4.0), uSunLight.rgb, 0.45);
    vec3 light = Ambient(normal) * 1.1 + sun * (saturate(0.62 * dot(normal, uToSun.xyz) + 0.3) + through);
    vec3 gleam = vec3(0.0);
    AddLocalLights(surface, toEye, light, gleam);
    Output(vec4(RollOff(surface.albedo * light), 1.0));
}

#endif
