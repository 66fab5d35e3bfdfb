// Shows its colours as they are, whatever the light.

#include "Include/Common"

#property color _Color "#FFFFFF"
#property texture _MainTex "white"

#ifdef FRAGMENT
void main() {
    vec4 color = _Color * vColor;
#ifdef HAS_MainTex
    color *= texture(_MainTex, Tile(vUv, _MainTex_ST));
#endif
    Output(color);
}
#endif
