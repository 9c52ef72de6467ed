#include <cstdio>

int main() {
    std::puts("Vemlo: the calculator window is not built yet.");
    return 0;
}
