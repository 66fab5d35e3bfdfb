// What the paints of a car share: the surroundings that they mirror, and a clear coat over a pigment.
//
// A saved look keeps only its type and its colours, so everything that tells two styles apart is in those. `Paint` sets
// the cube map, "_Dull" and "_Duo" from the type.

#include "Include/Lighting"

#property color _ReflectionColor "#FFFFFF"
#property texture _Decal "clear"
#property cube _Surroundings "black"
#property float _Dull 0
#property float _Duo 0

#ifdef FRAGMENT

// A cube map shows its place at noon; this is how much of that light there is now.
float Daylight() {
    return min(1.0, 2.2 * Brightest(uAmbientSky.rgb) + 0.45 * Brightest(uSunLight.rgb));
}

// The cube map gives the long clean highlights, and the probe's picture what is really there.
vec3 Mirrored(vec3 direction, float blur) {
    vec3 seen = Reflection(direction, 1.0 - blur);
#ifdef HAS_Cube
    seen *= Daylight();
#endif
#if defined(HAS_Surroundings) && !defined(HAS_Duo)
    vec3 there = textureLod(_Surroundings, direction, blur * log2(float(textureSize(_Surroundings, 0).x))).rgb;
    seen = mix(seen, there * (1.0 + 2.0 * there * there), 0.5);
#endif
    return seen;
}

// Specks of metal, 0..2, which fade to 1 before they are smaller than a pixel.
float Flakes(vec3 normal) {
    vec3 cells = (uEye.xyz - vWorld) * 420.0 + normal * 260.0;
    vec3 chance = fract(floor(cells) * vec3(0.1031, 0.1030, 0.0973));
    chance += dot(chance, chance.yxz + 33.33);
    return 1.0 + (2.0 * fract((chance.x + chance.y) * chance.z) - 1.0) * saturate(1.3 - length(fwidth(cells)) * 0.3);
}

struct Coat {
    vec3 pigment;
    vec3 sheen;    // of the metal in it
    float spread;  // of that sheen: 0 tight, 1 wide
};

vec4 ShadeCoat(Coat coat, vec3 normal) {
#ifdef HAS_Decal
    vec4 decal = texture(_Decal, vUv);
    coat.pigment = mix(coat.pigment, decal.rgb, decal.a);
    coat.sheen *= 1.0 - decal.a;
#endif
    vec3 toEye = ToEye(), outward = reflect(-toEye, normal);
    float facing = saturate(dot(normal, toEye));
    Surface surface = Surface(coat.pigment, 1.0, normal, mix(0.93, 0.42, _Dull), 0.0, 1.0, vec3(0.0));

    vec3 sun = SunLight(normal) * saturate(dot(normal, uToSun.xyz));
    vec3 light = Ambient(normal) + sun;
    vec3 glint = sun * Highlight(normal, toEye, uToSun.xyz, surface.smoothness);
    AddLocalLights(surface, toEye, light, glint);

    // Metal flakes throw light back where they face the eye or the sun, and leave the flanks dark.
    float sunward = pow(saturate(dot(normal, normalize(toEye + uToSun.xyz))), mix(40.0, 9.0, coat.spread));
    vec3 flash = sun * sunward * 0.9 + (Mirrored(outward, 0.55) * 0.45 + light * 0.4) * pow(facing, mix(4.0, 1.6, coat.spread));
    vec3 color = coat.pigment * light * mix(1.0, 0.55 + 0.45 * facing, saturate(3.0 * Brightest(coat.sheen)));
    color += coat.sheen * flash * mix(1.0, Flakes(normal), 0.22 * (1.0 - _Dull));

    // A dark reflection colour is lacquer and a bright one is plating.
    vec3 plating = _ReflectionColor.rgb * _ReflectionColor.a;
    vec3 tint = 1.0 - min(1.6 * (Brightest(coat.pigment) - coat.pigment), 0.65);
    float edge = pow(1.0 - facing, 4.0) * mix(0.5, 0.1, _Dull) * _ReflectionColor.a;
    vec3 mirrors = max(plating * mix(tint, vec3(1.0), Brightest(plating)), edge * tint);
    color = color * (1.0 - Brightest(mirrors)) + Mirrored(outward, mix(0.05, 0.7, _Dull)) * mirrors;
    color += glint * max(plating, vec3(0.06));
    return vec4(RollOff(color * vColor.rgb), 1.0);
}

#endif
