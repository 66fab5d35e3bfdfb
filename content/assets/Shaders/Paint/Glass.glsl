// Windows and lamp covers, tinted in "_Color". The alpha of "_ReflectionColor" is the density of the tint.

#label "Quorlane/Racer"
#include "Include/Lacquer"

#property color _Color "#12201F"
#property color _SpecColor "#FFFFFF"
#state {"blend": "Premultiplied"}

#ifdef FRAGMENT
void main() {
    vec3 normal = normalize(vNormal), toEye = ToEye();
    vec3 sun = SunLight(normal) * saturate(dot(normal, uToSun.xyz));
    float density = _ReflectionColor.a;
    float edge = pow(1.0 - saturate(dot(normal, toEye)), 4.0) * mix(0.45, 0.08, _Dull);
    vec3 mirrors = max(_ReflectionColor.rgb, edge * saturate(0.3 + 2.0 * density));
    vec3 gleam = Mirrored(reflect(-toEye, normal), mix(0.0, 0.7, _Dull)) * mirrors;
    gleam += sun * Highlight(normal, toEye, uToSun.xyz, mix(0.97, 0.42, _Dull)) * _SpecColor.rgb * _SpecColor.a * 0.07;

    // It hides what is behind it where it gleams.
    float alpha = mix(density, 1.0, saturate(Brightest(gleam)));
    vec3 tint = _Color.rgb * (Ambient(normal) + sun) * density * 0.6;
    Output(vec4(RollOff((tint + gleam) / max(alpha, 1e-3)), alpha));
}
#endif
