#include "app/application.h"

int main() {
    const marvek::TemporaryFolder folder;
    marvek::Application application({folder.Path()});
    application.Boot();
}
