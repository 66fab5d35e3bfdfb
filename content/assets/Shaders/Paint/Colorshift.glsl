// Paint that runs through three colours as a panel turns away from the eye.

#label "Car/Colorshift"
#include "Include/Lacquer"

#property color _HighlightColor "#18C8A0"
#property color _HighlightColor2 "#3038E0"
#property color _HighlightColor3 "#D020A0"

#ifdef FRAGMENT
void main() {
    vec3 normal = normalize(vNormal);
    float turned = acos(saturate(dot(normal, ToEye()))) / 1.5708;
    vec3 color = mix(_HighlightColor.rgb, _HighlightColor2.rgb, smoothstep(0.25, 0.55, turned));
    color = mix(color, _HighlightColor3.rgb, smoothstep(0.55, 0.85, turned));
    Output(ShadeCoat(Coat(color * 0.8, color * 0.4, 0.7), normal));
}
#endif
