// Prices every journal the window can describe with both the native and the portable extended
// arithmetic, and reports how many prices differ and how fast each path is.
#include "pricing.h"

#include <chrono>
#include <cstdio>
#include <iostream>

using namespace calc;

namespace {

// Both bounds are inclusive, and each of the 12 combinations of format, paper and cover runs
// through the full range of sheets and copies. The callback is a template parameter, so the
// compiler can inline it into the timed loops.
template <class F>
void forEveryJournal(F &&f)
{
    for (int format = 0; format < 3; ++format)
        for (int paper = 0; paper < 2; ++paper)
            for (int cover = 0; cover < 2; ++cover)
                for (int sheets = MinSheets; sheets <= MaxSheets; ++sheets)
                    for (int quantity = MinQuantity; quantity <= MaxQuantity; ++quantity)
                        f(Journal{format, paper, cover, sheets, quantity});
}

template <class Arithmetic>
double pricesPerSecond()
{
    std::int64_t checksum = 0, count = 0;
    const auto start = std::chrono::steady_clock::now();
    forEveryJournal([&](const Journal &j) {
        const auto p = calculateWith<Arithmetic>(j);
        // Folding both prices into a total that is printed keeps the optimiser from dropping the
        // calculation being timed. Paths that agree on every journal print the same checksum.
        checksum += p->unitHundredths ^ p->runHundredths;
        ++count;
    });
    // The clock is read before the checksum is printed, so console output stays out of the
    // measured time.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::cout << "  checksum " << checksum << '\n';
    return static_cast<double>(count) / elapsed.count();
}

} // namespace

int main()
{
#if JC_HAVE_NATIVE_EXTENDED
    std::int64_t inputs = 0, differences = 0;
    forEveryJournal([&](const Journal &j) {
        const auto native = calculateWith<NativeArithmetic>(j);
        const auto portable = calculateWith<PortableArithmetic>(j);
        ++inputs;
        // The two empty results are tested first, since the comparisons after them dereference
        // both. A journal that either path fails to price therefore counts as a difference.
        if (!native || !portable || native->unitPrice != portable->unitPrice
            || native->unitHundredths != portable->unitHundredths
            || native->runHundredths != portable->runHundredths) {
            // Every difference is counted but only the first ten are listed: 25 would give ten
            // lines and a total of 25.
            if (++differences <= 10)
                std::cout << "differs: format " << j.format << " paper " << j.paper << " cover " << j.cover
                          << " sheets " << j.sheets << " quantity " << j.quantity << '\n';
        }
    });
    std::cout << inputs << " inputs, " << differences << " differ\n";
    std::cout << "native:\n";
    const double native = pricesPerSecond<NativeArithmetic>();
    std::cout << "  " << static_cast<std::int64_t>(native) << " prices per second\n";
    std::cout << "portable:\n";
    const double portable = pricesPerSecond<PortableArithmetic>();
    std::cout << "  " << static_cast<std::int64_t>(portable) << " prices per second\n";
    // Only differing prices affect the exit status, never speed; 2 is kept for a build that
    // compared nothing.
    return differences == 0 ? 0 : 1;
#else
    std::cout << "this compiler has no 80-bit long double; nothing to compare\n";
    return 2;
#endif
}
