// A wave running up a beach: the green face of its crest, the white lip on top and the lace of foam it trails. Its u
// runs along the crest in metres and its v from the foot of the face (0) back out to sea (1); the vertex alpha thins
// its ends. _CausticX steps the lace through its frames, _Seed drifts it along the crest, and _Alpha fades the wave.

#include "Include/Lighting"

#property color _Color "#F2F7F5"
#property color _Face "#2A6E6A"
#property texture _Ripples "white"
#property float _Seed 0
#property float _CausticX 0
#property float _Alpha 1
#state {"blend": "Alpha", "cull": "Off", "queue": 2950}

#ifdef FRAGMENT

void main() {
    vec2 place = vec2(vUv.x / 7.0 + _Seed / 10.0, vUv.y * 0.7 + _CausticX);
    float lace = texture(_Ripples, place).g;
    float lip = smoothstep(0.05, 0.1, vUv.y + 0.03 * (lace - 0.5));
    float crest = 1.0 - smoothstep(0.1, 0.4, vUv.y + 0.2 * (lace - 0.5));
    float trail = (1.0 - vUv.y) * smoothstep(0.5, 0.62, lace);
    float white = lip * max(crest * (0.7 + 0.3 * lace), trail);
    float alpha = max((1.0 - lip) * 0.85, white) * smoothstep(0.0, 0.03, vUv.y);
    vec3 light = Ambient(vec3(0.0, 1.0, 0.0)) + SunLight(vec3(0.0, 1.0, 0.0)) * saturate(uToSun.y);
    vec3 color = mix(_Face.rgb, _Color.rgb, lip) * light;
    Output(vec4(RollOff(color), saturate(alpha * _Alpha * vColor.a)));
}

#endif
