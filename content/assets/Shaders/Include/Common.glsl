// What every shader needs: the view, the vertex stage, and the way out to the picture. All light is linear.
//
// To move vertices, define MOVES_VERTICES before this file and write `vec3 Moved(vec3 world)` under `#ifdef VERTEX`.
// Define NO_FOG for what lies beyond the fog.

#property float _Cutoff 0.5

layout(std140) uniform View {
    mat4 uWorldToClip;
    mat4 uWorldToShadow;
    vec4 uEye;  // w: seconds since the scene was loaded
    vec4 uEyeRight;
    vec4 uEyeUp;
    vec4 uToSun;
    vec4 uSunLight;      // w: 0 when lightmaps hold its light already
    vec4 uShadowLight;   // the share of the sun's light that a shadow leaves
    vec4 uShadowFilter;  // x: the spread of the samples; y: the lift off the surface, m
    vec4 uAmbientSky;
    vec4 uAmbientEquator;
    vec4 uAmbientGround;
    vec4 uFogColor;
    vec4 uFog;  // what is left at a distance d is (x * d + y) * exp(-z * d)
};

#define TIME uEye.w

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

// With multisampling, what is not "centroid" is extrapolated past the edge of a thin triangle, and sparkles.
VARYING vec3 vWorld;
centroid VARYING vec3 vNormal;
VARYING vec2 vUv;
VARYING vec2 vUv2;
centroid VARYING vec4 vColor;

#define saturate(x) clamp(x, 0.0, 1.0)

// Applies a texture's scale and offset: Tile(vUv, _MainTex_ST).
vec2 Tile(vec2 uv, vec4 scaleOffset) {
    return uv * scaleOffset.xy + scaleOffset.zw;
}

float Brightest(vec3 color) {
    return max(color.r, max(color.g, color.b));
}

vec3 ToLinear(vec3 srgb) {
    return mix(srgb / 12.92, pow((srgb + 0.055) / 1.055, vec3(2.4)), step(0.04045, srgb));
}

vec3 ToSrgb(vec3 light) {
    return mix(light * 12.92, 1.055 * pow(light, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, light));
}

#ifdef VERTEX

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv2;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aToWorldX;
layout(location = 6) in vec4 aToWorldY;
layout(location = 7) in vec4 aToWorldZ;
layout(location = 8) in vec4 aLightmapScaleOffset;

#ifdef SKINNED
layout(location = 9) in vec4 aJoints;
layout(location = 10) in vec4 aWeights;
uniform vec4 uJoints[3 * 64];  // three rows of a matrix for each

vec4 SkinRow(int row) {
    ivec4 at = 3 * ivec4(aJoints) + row;
    return mat4(uJoints[at.x], uJoints[at.y], uJoints[at.z], uJoints[at.w]) * aWeights;
}
#endif

#ifdef MOVES_VERTICES
vec3 Moved(vec3 world);
#endif

vec3 ObjectOrigin() {
    return vec3(aToWorldX.w, aToWorldY.w, aToWorldZ.w);
}

// By the matrix's cofactors, which keep a normal square to a stretched surface.
vec3 NormalToWorld(vec3 normal) {
    vec3 x = cross(aToWorldY.xyz, aToWorldZ.xyz);
    vec3 y = cross(aToWorldZ.xyz, aToWorldX.xyz);
    vec3 z = cross(aToWorldX.xyz, aToWorldY.xyz);
    vec3 world = vec3(dot(x, normal), dot(y, normal), dot(z, normal));
    return world * inversesqrt(dot(world, world) + 1e-30) * (dot(x, aToWorldX.xyz) < 0.0 ? -1.0 : 1.0);
}

void main() {
    vec4 position = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
    mat3x4 skin = mat3x4(SkinRow(0), SkinRow(1), SkinRow(2));
    position.xyz = position * skin;
    normal = vec4(normal, 0.0) * skin;
#endif
    vWorld = vec3(dot(aToWorldX, position), dot(aToWorldY, position), dot(aToWorldZ, position));
    vNormal = NormalToWorld(normal);
    vUv = aUv;
    vUv2 = Tile(aUv2, aLightmapScaleOffset);
    vColor = vec4(ToLinear(aColor.rgb), aColor.a);
#ifdef MOVES_VERTICES
    vWorld = Moved(vWorld);
#endif
    gl_Position = uWorldToClip * vec4(vWorld, 1.0);
#ifdef SKYBOX
    gl_Position.z = gl_Position.w * 0.999999;
#endif
}

#else

out vec4 oColor;

// Bends light above the knee towards white instead of clipping it.
vec3 RollOff(vec3 light) {
    const float knee = 0.6;
    vec3 over = max(light - knee, 0.0);
    return min(light, knee) + over * (1.0 - knee) / (over + (1.0 - knee));
}

// The share of a surface's own light that reaches the eye through the fog.
float Clearness() {
#if defined(NO_FOG) || defined(SKYBOX)
    return 1.0;
#else
    float away = distance(vWorld, uEye.xyz);
    return saturate(uFog.x * away + uFog.y) * exp(-uFog.z * away);
#endif
}

// Ends the fragment with a colour of straight alpha, without fog.
void OutputFlat(vec4 color) {
#ifdef BLEND_CUTOUT
    if (color.a < _Cutoff) discard;
#endif
#if defined(BLEND_OPAQUE) || defined(BLEND_CUTOUT)
    color.a = 1.0;
#endif
    color = saturate(color);
#ifndef TO_TEXTURE
    color.rgb = ToSrgb(color.rgb);
#endif
#if defined(BLEND_PREMULTIPLIED)
    color.rgb *= color.a;
#elif defined(BLEND_MULTIPLY)
    color.rgb = mix(vec3(1.0), color.rgb, color.a);
#endif
#ifdef SHADOW_PASS
    oColor = vec4(0.0);
#else
    oColor = color;
#endif
}

// The same, seen through the fog.
void Output(vec4 color) {
#if defined(BLEND_ADDITIVE) || defined(BLEND_MULTIPLY)
    color.a *= Clearness();
#else
    color.rgb = mix(uFogColor.rgb, saturate(color.rgb), Clearness());
#endif
    OutputFlat(color);
}

#endif
