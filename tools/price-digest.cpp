// Prints the price digest of every format, paper and cover, one hexadecimal line each, for the
// page's exactness test to compare with what its module makes.
#include "price-digest.h"

#include <cstdio>

int main()
{
    for (int format = 0; format < 3; ++format)
        for (int paper = 0; paper < 2; ++paper)
            for (int cover = 0; cover < 2; ++cover)
                std::printf("%d %d %d %016llx\n", format, paper, cover,
                            static_cast<unsigned long long>(pricedigest::digest(format, paper, cover)));
    return 0;
}
