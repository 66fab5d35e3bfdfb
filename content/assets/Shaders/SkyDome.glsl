// The sky above the horizon: two pictures blended, whose alpha says how clear of cloud they are, and a third of rain
// cloud over them, in the colour of the air. The sun, the moon and the stars are drawn here, so that they stay sharp
// and there is never a second sun.

#define SKYBOX
#include "Include/Common"

#property texture _MainTex "black"
#property texture _Tex "black"
#property float _a1 1
#property float _a2 0
#property texture _Overcast "white"
#property float _Cover 0
#property color _CloudColor "#808080"
#state {"queue": 2500, "depthWrite": false, "cull": "Off"}

#ifdef FRAGMENT

vec3 Hash(vec3 cell) {
    cell = fract(cell * vec3(0.1031, 0.1030, 0.0973));
    cell += dot(cell, cell.yxz + 33.33);
    return fract((cell.xxy + cell.yxx) * cell.zyx);
}

// One star in each cell of a grid that the sphere cuts through, most of them faint.
vec3 Stars(vec3 direction, float pixel) {
    const float cells = 70.0;
    vec3 cell = floor(direction * cells);
    vec3 chance = Hash(cell);
    vec3 star = normalize(cell + 0.25 + 0.5 * chance);
    float size = max(pixel * 0.75, 0.0005);
    float off = distance(direction, star) / size;
    float brightness = pow(Hash(cell + 17.0).x, 40.0) * 0.8 + 0.03 * chance.x * chance.y;
    return mix(vec3(1.0, 0.85, 0.7), vec3(0.7, 0.85, 1.0), chance.z) * brightness * exp(-off * off) * min(1.0, 0.0011 / size);
}

void main() {
    vec4 sky = texture(_MainTex, vUv) * _a1 + texture(_Tex, vUv) * _a2;
    vec3 cloud = texture(_Overcast, vUv).rgb * _CloudColor.rgb;
    sky = vec4(mix(sky.rgb, cloud, _Cover), sky.a * (1.0 - _Cover));
    vec3 direction = normalize(vWorld - uEye.xyz);
    float pixel = length(dFdy(direction));

    float offSun = distance(direction, uToSun.xyz);
    float disc = 1.0 - smoothstep(0.015 - pixel, 0.015 + pixel, offSun);
    float glare = exp(-offSun * 55.0) * 1.2 + exp(-offSun * 11.0) * 0.16;
    float day = saturate(Brightest(uSunLight.rgb));
    vec3 color = sky.rgb + (uSunLight.rgb + 0.5) * disc * sky.a * sky.a * mix(1.2, 4.0, day) +
                 uSunLight.rgb * glare * mix(0.3, 1.0, sky.a) * day;

    float dark = 1.0 - smoothstep(0.02, 0.09, sky.g);
    if (dark > 0.0) color += Stars(direction, pixel) * dark * sky.a * sky.a * saturate(direction.y * 6.0);

    // A little noise hides the steps of a smooth slope of colour.
    color *= 1.0 + (Hash(vec3(gl_FragCoord.xy, 1.0)).x - 0.5) * 0.018;
    OutputFlat(vec4(color, 1.0));
}

#endif
