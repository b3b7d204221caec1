#include <cstdio>

int main()
{
    std::puts("dravik: the editor is being built.");
    return 0;
}
