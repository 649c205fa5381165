#include <cstdio>

#include "register_game.h"

int main()
{
    patrol::RegisterGameTypes();
    std::puts("Mounted Patrol");
    return 0;
}
