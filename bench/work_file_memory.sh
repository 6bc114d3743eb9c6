#!/usr/bin/env bash
# The peak memory of loading a work file of about 100 MiB, beside its size:
# one of typical concordance lines (a hundred bytes) and one of the
# shortest lines the form holds (a length byte and CR LF), the worst case
# for the bytes a loaded line costs.
#   bench/work_file_memory.sh [BUILD]   WORK_MB=size of each file in MiB
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cli=$top/${1:-build}/bin/mzrw-cli
size=${WORK_MB:-100}
[ -x /usr/bin/time ] || { echo "GNU time (package time) measures the peak; install it" >&2; exit 2; }

dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
export MZRW_HOME=$dir
python3 - "$dir" "$size" <<'PY'
import struct, sys
out, mib = sys.argv[1], int(sys.argv[2])
target = mib << 20
# Version 5, KW1 column, search type, the view state, keyword 1 "e", an empty
# keyword 2, the reserved word and the prefix format.
header = struct.pack('<hhh', 5, 34, 1) + bytes(54) + b'\x01e\x00' + struct.pack('<Hh', 0, 0)
def write(name, record):
    count = (target - len(header) - 20) // len(record)
    with open(f'{out}/{name}', 'wb') as f:
        f.write(header + struct.pack('<I', count))
        for _ in range(count // 65536):
            f.write(record * 65536)
        f.write(record * (count % 65536))
        f.write(struct.pack('<I', 0) * 4)
line = b'x' * 45 + b' | e' + b'y' * 48 + b'\r\n'
write('kwic.wrk', bytes([len(line)]) + line)
write('short.wrk', b'\x02\r\n')
PY

printf '%-34s %9s %9s %7s  %s\n' "work file" file-MiB peak-MiB ratio "(goal 3x; bound 12x)"
for name in kwic short; do
  file=$dir/$name.wrk
  /usr/bin/time -f '%M' -o "$dir/rss" "$cli" open "$file" --encoding cp932 --output /dev/null
  awk -v n="$name" -v b="$(stat -c %s "$file")" -v k="$(cat "$dir/rss")" 'BEGIN {
    label = n == "kwic" ? "100-byte concordance lines" : "shortest lines (3 bytes stored)"
    printf "%-34s %9.0f %9.0f %6.1fx\n", label, b / 1048576, k / 1024, k * 1024 / b }'
done
