// Screens and overlays: a picture times the vertex colour, with no light and no fog.

#include "Include/Common"

#property color _Color "#FFFFFF"
#property texture _MainTex "white"
#state {"blend": "Alpha", "cull": "Off"}

#ifdef FRAGMENT
void main() {
    OutputFlat(texture(_MainTex, Tile(vUv, _MainTex_ST)) * vColor * _Color);
}
#endif
