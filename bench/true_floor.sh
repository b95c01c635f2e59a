# The true floor's statements, which the benchmarks share: a count and a sum
# of one column over a station's rows of every table the generation reads.
# Sourced by bench/batch_bench.sh and bench/command_bench.sh.

# The work items, sales lines and issue lines carry no station code: they are
# read whole, once for any number of stations.
true_floor_lines() {
  echo 'SELECT count(*), sum(nyxsj) FROM dxl014;'
  echo 'SELECT count(*), sum(nxssl) FROM dbj034;'
  echo 'SELECT count(*), sum(nrcsl) FROM dbj029;'
}

# The statements over the own rows of the station `code`.
true_floor_station() {
  local code=$1
  cat <<SQL
SELECT count(*), sum(nhj) FROM dxl013 WHERE cgsh = '$code';
SELECT count(*), sum(nje) FROM dbj033 WHERE cgsh = '$code';
SELECT count(*), sum(nsxh) FROM dbj028 WHERE cgsh = '$code';
SELECT count(*), sum(nkcsl) FROM dbj030 WHERE cgsh = '$code';
SELECT count(*), count(dddrq) FROM dbj022 WHERE cgsh = '$code';
SELECT count(*), sum(nywjd) FROM dxl022 WHERE cgsh = '$code';
SELECT count(*), sum(ngzr) FROM dxl023 WHERE cgsh = '$code';
SELECT count(*), count(cybcx) FROM dxl002;
SELECT count(*) FROM v_xl314 WHERE cgsh = '$code';
SQL
}
