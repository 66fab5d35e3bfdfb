// Lights a `Surface`: Output(Shade(surface)). Define MATTE for what never gleams, which is much cheaper.

#include "Include/Common"

#property cube _Cube "black"
#property cube _Sky1 "black"
#property cube _Sky2 "black"
#property float _a1 1
#property float _a2 0
#property float _Cover 0
#property texture _Lightmap "white"
#property texture _GLM "black"

#ifdef FRAGMENT

struct Surface {
    vec3 albedo;
    float alpha;
    vec3 normal;       // in the world, of unit length
    float smoothness;  // 0 chalk, 0.5 plastic, 0.9 lacquer, 1 mirror
    float metallic;
    float occlusion;  // how much of its surroundings it reflects
    vec3 emission;
};

// A matte surface of this colour with the mesh's normal.
Surface PlainSurface(vec4 color) {
    vec3 normal = normalize(vNormal);
#ifdef TWO_SIDED
    if (!gl_FrontFacing) normal = -normal;
#endif
    return Surface(color.rgb, color.a, normal, 0.0, 0.0, 1.0, vec3(0.0));
}

vec3 ToEye() {
    return normalize(uEye.xyz - vWorld);
}

// The global lightmap repeats every 40 km, and its stamps lie two texels along x from their sources.
vec3 SettlementGlow() {
#ifdef HAS_GLM
    float dark = 1.0 - 2.2 * uAmbientSky.g;
    if (dark > 0.0) return 0.13 * dark * textureLod(_GLM, vWorld.xz / 40000.0 + vec2(2.0 / 1024.0, 0.0), 0.0).rgb;
#endif
    return vec3(0.0);
}

vec3 Ambient(vec3 normal) {
#ifdef HAS_Lightmap
    return texture(_Lightmap, vUv2).rgb;
#else
    return mix(uAmbientEquator.rgb, normal.y > 0.0 ? uAmbientSky.rgb : uAmbientGround.rgb, abs(normal.y)) + SettlementGlow();
#endif
}

#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
#endif

// The sun's light here, after shadows.
vec3 SunLight(vec3 normal) {
    vec3 light = uSunLight.rgb;
#ifdef HAS_Lightmap
    light *= uSunLight.w;
#endif
#ifdef SHADOWS
    vec3 at = (uWorldToShadow * vec4(vWorld + normal * uShadowFilter.y, 1.0)).xyz;
    vec3 spread = vec3(uShadowFilter.x, -uShadowFilter.x, 0.0);
    float lit = texture(uShadowMap, at + spread.xxz) + texture(uShadowMap, at + spread.xyz) +
                texture(uShadowMap, at + spread.yxz) + texture(uShadowMap, at + spread.yyz);
    float beyond = smoothstep(0.42, 0.5, Brightest(abs(at - 0.5)));
    light *= mix(uShadowLight.rgb, vec3(1.0), max(lit * 0.25, beyond));
#endif
    return light;
}

// What a surface mirrors in `direction`: its cube map, the scene's two skies, or else a bright horizon over dark ground.
vec3 Reflection(vec3 direction, float smoothness) {
    float blur = 1.0 - smoothness;
#ifdef HAS_Cube
    float levels = log2(float(textureSize(_Cube, 0).x));
    vec3 seen = textureLod(_Cube, direction, blur * levels).rgb;
    // A picture stops at white, but the lamps and the sky that it shows do not.
    return seen * (1.0 + 2.0 * seen * seen);
#elif defined(HAS_Sky1)
    float level = blur * log2(float(textureSize(_Sky1, 0).x));
    vec3 seen = textureLod(_Sky1, direction, level).rgb * _a1 + textureLod(_Sky2, direction, level).rgb * _a2;
    // Rain cloud hides the sky's pictures; the woods and the ground below it stay.
    seen = mix(seen, uFogColor.rgb, _Cover * smoothstep(-0.02, 0.12, direction.y));
    return seen * (1.0 + 1.2 * Brightest(seen));
#else
    float low = 1.0 - saturate(direction.y);
    vec3 sky = uAmbientSky.rgb * mix(vec3(1.0, 1.3, 1.8), vec3(3.6, 3.5, 3.4), low * low * low);
    vec3 ground = uAmbientGround.rgb * mix(1.1, 0.45, saturate(-3.0 * direction.y));
    return mix(ground, sky, saturate(0.5 + direction.y / (0.03 + 2.0 * blur * blur)));
#endif
}

// The brightness of a light's own image in the surface.
float Highlight(vec3 normal, vec3 toEye, vec3 toLight, float smoothness) {
    float rough = max((1.0 - smoothness) * (1.0 - smoothness), 0.02);
    float aligned = saturate(dot(normal, normalize(toEye + toLight)));
    float spread = aligned * aligned * (rough * rough - 1.0) + 1.0001;
    return rough * rough / (4.0 * spread * spread);
}

#if LOCAL_LIGHTS > 0
uniform vec4 uLights[3 * LOCAL_LIGHTS];  // for each: place, light, direction
#endif

void AddLocalLights(Surface surface, vec3 toEye, inout vec3 diffuse, inout vec3 gleam) {
#if LOCAL_LIGHTS > 0
    for (int i = 0; i < 3 * LOCAL_LIGHTS; i += 3) {
        vec3 toLight = uLights[i].xyz - vWorld;
        float squared = dot(toLight, toLight) + 1e-4;
        toLight *= inversesqrt(squared);
        float near = saturate(1.0 - squared * uLights[i].w);
        float cone = saturate(uLights[i + 1].w - dot(toLight, uLights[i + 2].xyz) * uLights[i + 2].w);
        vec3 light = uLights[i + 1].rgb * (near * near * cone * cone);
        float facing = saturate(dot(surface.normal, toLight));
        // Rough ground throws light back at a low lamp: by the plain cosine, headlights would hardly show on a road.
        diffuse += light * sqrt(facing);
        gleam += light * facing * Highlight(surface.normal, toEye, toLight, surface.smoothness);
    }
#endif
}

vec4 Shade(Surface surface) {
    vec3 toEye = ToEye();
    vec3 sun = SunLight(surface.normal) * saturate(dot(surface.normal, uToSun.xyz));
    vec3 diffuse = Ambient(surface.normal) + sun;
    vec3 gleam = sun * Highlight(surface.normal, toEye, uToSun.xyz, surface.smoothness);
    AddLocalLights(surface, toEye, diffuse, gleam);
    diffuse *= surface.albedo;

#ifdef MATTE
    return vec4(RollOff(diffuse + surface.emission), surface.alpha);
#else
    // Every surface mirrors more towards its silhouette. Lacquer mirrors a little more than is true, to look wet.
    float grazing = 1.0 - saturate(dot(surface.normal, toEye));
    grazing *= grazing;
    float gloss = surface.smoothness * surface.smoothness;
    vec3 headOn = mix(vec3(0.02 + 0.05 * gloss), surface.albedo, surface.metallic);
    vec3 mirrors = mix(headOn, max(headOn, 0.45 * gloss), grazing * grazing);
    // Strong colours tint what they mirror, or a red bonnet would turn pink under the sky.
    vec3 tint = 1.0 - min(1.6 * (Brightest(surface.albedo) - surface.albedo), 0.65) * (1.0 - surface.metallic);
    gleam = gleam * headOn + Reflection(reflect(-toEye, surface.normal), surface.smoothness) * mirrors * tint;
    gleam *= surface.occlusion;
    diffuse *= (1.0 - surface.metallic) * (1.0 - mirrors);

#ifdef BLEND_PREMULTIPLIED
    // Glass hides what is behind it where it gleams.
    float alpha = mix(surface.alpha, 1.0, saturate(Brightest(gleam + surface.emission)));
    return vec4(RollOff((diffuse * surface.alpha + gleam + surface.emission) / max(alpha, 1e-3)), alpha);
#else
    return vec4(RollOff(diffuse + gleam + surface.emission), surface.alpha);
#endif
#endif
}

#endif
