// Rivers and the sea. A vertex's u is the depth under it, m. The ripples repeat as _Seed runs from 0 to 10.

#include "Include/Lighting"

#property color _Color "#123F4C"
#property color _Shallows "#3E8C84"
#property color _Reflection "#FFFFFF"
#property texture _Ripples "white"
#property float _Seed 0
#state {"blend": "Alpha", "cull": "Off", "queue": 2900}

#ifdef FRAGMENT

void main() {
    float turn = _Seed / 10.0;
    vec2 place = vWorld.xz;
    vec3 fine = texture(_Ripples, place / 9.0 + vec2(turn, 0.0)).rgb - 0.5;
    vec3 broad = texture(_Ripples, mat2(0.8, 0.6, -0.6, 0.8) * place / 23.0 - vec2(0.0, turn)).rgb - 0.5;
    vec3 normal = normalize(vec3(0.35 * (fine.b + broad.b), 1.0, 0.35 * (fine.g + broad.r)));
    vec3 toEye = ToEye();
    float depth = vUv.x;

    vec3 sun = SunLight(normal);
    vec3 light = Ambient(normal) + sun * saturate(uToSun.y);
    vec3 body = mix(_Shallows.rgb, _Color.rgb, saturate(depth / 3.0)) * light;
    if (toEye.y < 0.0) {
        Output(vec4(_Shallows.rgb * light * (1.5 + fine.b + broad.b), 1.0));
        return;
    }
    float mirror = 0.03 + 0.6 * pow(1.0 - saturate(dot(normal, toEye)), 5.0);
    vec3 skyward = reflect(-toEye, normal);
    vec3 seen = mix(body, _Reflection.rgb * Reflection(vec3(skyward.x, abs(skyward.y) + 0.08, skyward.z), 0.9), mirror);
    seen += 0.1 * sun * Highlight(normal, toEye, uToSun.xyz, 0.9);

    float wash = 0.1 + 0.05 * sin(12.566 * turn + 6.0 * broad.r);
    float foam = (1.0 - smoothstep(0.0, wash, depth + 0.15 * fine.b)) * 0.7;
    float alpha = max(saturate(0.35 + depth / 1.8 + mirror), foam) * smoothstep(0.0, 0.03, depth);
    Output(vec4(RollOff(mix(seen, 0.9 * light, foam)), alpha));
}

#endif
