#include "engine/core/Engine.h"

int main() {
    engine::Engine e;
    return 0;
}
