#!/usr/bin/env bash
# tools/tariff-diff as a shop's manager runs it, and the build's own tariff-diff on two edits of the
# calculator's tariff: a journal's prices before and after, worked out by hand, a rise above 25 %
# and a fall marked, and an unchanged tariff said to be so.
#   tests/tariff-diff.sh SOURCE_DIR TARIFF_DIFF
set -euo pipefail
source_dir=$1 tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
has() { grep -qxF -- "$2" <<<"$1" || fail "no line: $2"; }

# As the README tells the manager: from the tree, compiled on the spot.
said=$("$source_dir/tools/tariff-diff" "$source_dir/data/tariff.csv" "$source_dir/tests/second-tariff.csv")
has "$said" 'Order charge: 1000 -> 1500'
has "$said" 'Brackets from (sheets in the run): 1 300 500 1000 2000 3000 5000 10000 -> 1 250 1000 2500 5000 20000'
has "$said" 'Cover А4 хром-эрзац: 10 -> 11,05'
# А4 newsprint chrome-ersatz, 24 sheets, 100 copies: 57,44 -> 24 × 2,1 + 11,05 + 15 = 76,45, +33,1 %.
block=$(sed -n '/^А4 газетная, хром-эрзац$/,/^$/p' <<<"$said")
grep -qE '^ +24 +100 +57,44 +76,45 +\+33,1 %  RISE above 25 %$' <<<"$block" || fail "А4 24 × 100: $block"

# The same file: nothing changes.
said=$("$tool" "$source_dir/data/tariff.csv" "$source_dir/data/tariff.csv")
has "$said" 'One journal'"'"'s price at 432 usual journals: 0 rise above 25 %, 0 fall.'
has "$said" 'Order charge: 1000 (unchanged)'
! grep -qE 'RISE|FALL' <<<"$said" || fail "a mark on an unchanged tariff"

# A cheaper cardboard cover for А5: 12 sheets, 50 copies (600 sheets, 0,91 each), 12 × 0,91 + 20 + 20
# = 50,92 -> 48,92, -3,9 %.
sed 's/^А5;6;20/А5;6;18/' "$source_dir/data/tariff.csv" > "$work/cheaper.csv"
said=$("$tool" "$source_dir/data/tariff.csv" "$work/cheaper.csv")
has "$said" 'Cover А5 картон: 20 -> 18'
block=$(sed -n '/^А5 газетная, картон$/,/^$/p' <<<"$said")
grep -qE '^ +12 +50 +50,92 +48,92 +-3,9 %  FALL$' <<<"$block" || fail "А5 12 × 50: $block"

# A file with a fault: said where, and no table.
sed 's/^А5 газетная;1,43;/А5 газетная;1,4З;/' "$source_dir/data/tariff.csv" > "$work/typo.csv"
if said=$("$tool" "$source_dir/data/tariff.csv" "$work/typo.csv" 2>&1); then fail "a typo diffed: $said"; fi
grep -qF 'typo.csv:5: cell 2: not a number' <<<"$said" || fail "typo: $said"
echo "tariff-diff: ok"
