#include "playtest/playtest.h"

int main() {
    marvek::Playtest().Start();
}
