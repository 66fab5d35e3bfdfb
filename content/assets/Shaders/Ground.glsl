// Grass, roads and yards. Pictures are laid from above, so ground needs no texture coordinates except for its lanes.
// Tufts of grass (_Blades) use it too, so that they take the colour, shade and lamplight of the place where they grow.

#define MATTE
#include "Include/Lighting"
#include "Include/Cards"

#property texture _MainTex "white"
#property texture _Blades "white"
#property float _TileSize 3
#property texture _Patches "white"
#property float _Mottle 0.5
#property texture _Wear "white"
#property float _WearSize 30
#property float _Growth 0
#property float _Roughness 0
#property float _Sheen 0
#property float _Ragged 0
#property vector _Lanes [0, 0, 0, 0]
#property texture _GroundMap "black"
#property vector _Projection [0, 0, 0, 0]
#property color _Lamplight "#FFCF94"
#property float _Night 0
#property color _Sward "#00000000"
#property float _CragSlope 0
#property color _Rock "#857B6E"
#property float _SnowLine 0
#property color _Snow "#EEF2F6"
#property float _BeachLine 0
#property color _Beach "#D6C49C"

#ifdef FRAGMENT

// The share of a pixel that a stripe about 0 covers. Far stripes grow pale instead of breaking up.
float Stripe(float at, float width, float pixel) {
    return (clamp(at + 0.5 * pixel, -0.5 * width, 0.5 * width) - clamp(at - 0.5 * pixel, -0.5 * width, 0.5 * width)) / pixel;
}

// _Lanes holds a lane's width, the number of lanes, the distance from dash to dash, and a line's width.
vec3 WithLanes(vec3 albedo, float chipping) {
    vec2 pixel = fwidth(vUv) + 1e-4;
    float edge = 0.5 * _Lanes.x * _Lanes.y;
    float fromLine = (fract((vUv.x + edge) / _Lanes.x + 0.5) - 0.5) * _Lanes.x;
    float dash = Stripe((fract(vUv.y / _Lanes.z) - 0.5) * _Lanes.z, 0.35 * _Lanes.z, pixel.y);
    dash = mix(dash, 0.35, saturate(2.0 * pixel.y / _Lanes.z));
    float inside = step(abs(vUv.x), edge - 1.0);
    float paint = Stripe(fromLine, _Lanes.w, pixel.x) * dash * inside + Stripe(abs(vUv.x) - edge, _Lanes.w, pixel.x);

    float fromRut = abs(0.5 * _Lanes.x - abs(fromLine) - 0.8);
    albedo *= 1.0 - 0.2 * (1.0 - smoothstep(0.0, 0.65, fromRut)) * step(abs(vUv.x), edge);
    albedo *= mix(vec3(1.0), vec3(1.45, 1.36, 1.2), smoothstep(edge - 0.2, edge + 1.2, abs(vUv.x)));
    return mix(albedo, vec3(0.62, 0.61, 0.56), saturate(paint) * chipping);
}

vec4 MapAt(vec2 place) {
    return texture(_GroundMap, Tile(place, _Projection));
}

// Looks for crowns and roofs on the way to the sun: soft shadows that turn with the day, at any distance.
float LongShadow(vec2 place) {
    vec2 run = uToSun.xz / max(uToSun.y, 0.42);
    return saturate(0.6 * (MapAt(place + run * 4.5).a + MapAt(place + run * 9.0).a));
}

void main() {
    vec2 place = vWorld.xz;
    vec3 broad = texture(_Patches, place / 173.0).rgb - 0.5;
    vec3 near = texture(_Patches, mat2(0.8, 0.6, -0.6, 0.8) * place / 19.0).rgb - 0.5;
    vec4 color = vColor;
#ifdef HAS_MainTex
    color.rgb *= texture(_MainTex, place / _TileSize).rgb;
#endif
#ifdef HAS_Blades
    color *= CardColor(_Blades);
#endif
    float grain = color.g;
    color.rgb *= 1.0 + _Mottle * (broad.r + 0.6 * near.r + 0.5 * near.b + 0.5 * broad.b);
#ifdef HAS_Wear
    float wear = 2.0 * texture(_Wear, place / _WearSize).r;
    color.rgb *= wear * wear;
#endif
#ifdef HAS_Lanes
    color.rgb = WithLanes(color.rgb, saturate(0.25 + 6.0 * grain + near.b));
#endif
#ifdef HAS_Ragged
    color.a = smoothstep(0.35, 0.65, color.a + (near.b + near.g * 0.6 + 1.5 * (grain - 0.2)) * 0.9 * min(1.0, 4.0 * color.a));
#endif

    vec4 map = vec4(0.0);
    float shadow = 0.0;
#ifdef HAS_GroundMap
    map = MapAt(place);
    shadow = LongShadow(place);
#endif
#ifdef HAS_Growth
    float dryness = saturate(map.b + 1.1 * broad.g + 0.7 * near.g);
    color.rgb *= mix(vec3(0.72, 0.8, 0.95), vec3(1.6, 1.12, 1.7), dryness);
#endif
#ifdef HAS_Sward
    // A grass of the place's own, such as feather grass, laid over the ground in drifts by its alpha.
    float sward = saturate(_Sward.a * (1.0 + 2.5 * broad.g + 1.5 * near.r));
    color.rgb = mix(color.rgb, _Sward.rgb * (0.85 + 0.6 * near.b + 0.4 * broad.b), sward);
#endif
    // Mountains and shores: what shows of the ground by its slope and height, with ragged edges.
    vec3 normal = normalize(vNormal);
#ifdef HAS_CragSlope
    float rock = smoothstep(-0.05, 0.05, 1.0 - normal.y - _CragSlope + 0.25 * (broad.g + 0.5 * near.r));
    float strata = 0.82 + 0.18 * sin(vWorld.y * 0.9 + 6.0 * broad.r) * sin(vWorld.y * 2.3 + 9.0 * near.g);
    float cracks = smoothstep(0.3, 0.05, abs(near.r + 0.7 * near.b)) * 0.35;
    vec3 stone = _Rock.rgb * strata * (1.0 + 1.2 * broad.b + 0.6 * near.b) * (1.0 - cracks);
    color.rgb = mix(color.rgb, stone, rock);
#endif
#ifdef HAS_SnowLine
    float snow = smoothstep(-6.0, 6.0, vWorld.y - _SnowLine + 60.0 * broad.r + 10.0 * near.g);
    color.rgb = mix(color.rgb, _Snow.rgb, snow * smoothstep(0.55, 0.75, normal.y + 0.3 * near.r));
#endif
#ifdef HAS_BeachLine
    float sand = smoothstep(0.5, -0.5, vWorld.y - _BeachLine + 2.0 * near.r + 1.5 * broad.g);
    color.rgb = mix(color.rgb, _Beach.rgb * (1.0 + 0.4 * near.b) * (0.85 + 0.3 * grain), sand);
#endif

    // Blades and stones stand up and catch a low sun that the flat ground would miss.
    Surface surface = PlainSurface(color);
    surface.normal.y = abs(surface.normal.y);
    vec3 toEye = ToEye();
    vec3 sun = SunLight(surface.normal);
    sun = min(sun, uSunLight.rgb * (1.0 - 0.85 * shadow));
    vec3 light = Ambient(surface.normal) * (1.0 - 0.55 * map.r);
    light += sun * (1.0 - 0.45 * map.r) * mix(saturate(dot(surface.normal, uToSun.xyz)), 0.72, _Roughness + 0.1);
    // It fades in as the air darkens, and is full in a clear night.
    light += _Lamplight.rgb * (0.75 * _Night * map.g * map.g * (1.0 - saturate(3.0 * uAmbientSky.g)));
    vec3 gleam = vec3(0.0);
    AddLocalLights(surface, toEye, light, gleam);

    vec3 seen = color.rgb * light;
#ifdef HAS_Sheen
    float grazing = pow(1.0 - saturate(toEye.y), 6.0);
    seen += _Sheen * grazing * (0.07 * uAmbientSky.rgb + sun * grain * 0.9 * Highlight(surface.normal, toEye, uToSun.xyz, 0.42));
#endif
    Output(vec4(RollOff(seen), color.a));
}

#endif
