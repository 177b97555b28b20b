# The generator benchmarks' puzzles (sourced, not run).
# A blocked grid of 6 x 6 tiles: five-letter words across in the even rows
# and down in the even columns, the sixth row and column black.
make_puzzle() { # NAME WIDTH HEIGHT
  perl -e '
    my ($w, $h) = @ARGV; my @clues;
    my $used = sub { my ($c, $r) = @_; $r % 6 != 5 && $c % 6 != 5 && ($r % 2 == 0 || $c % 2 == 0) };
    my $letter = sub { chr(65 + ($_[1] * 7 + $_[0] * 3) % 26) };
    for my $r (0 .. $h - 1) { for my $c (0 .. $w - 1) {
      for my $d (0, 1) {
        my ($dc, $dr) = $d ? (0, 1) : (1, 0);
        next unless $used->($c, $r) && !($d ? ($r > 0 && $used->($c, $r - 1)) : ($c > 0 && $used->($c - 1, $r)));
        my ($word, $x, $y) = ("", $c, $r);
        while ($x < $w && $y < $h && $used->($x, $y)) { $word .= $letter->($x, $y); $x += $dc; $y += $dr }
        next if length $word < 2;
        push @clues, sprintf("%s,\"Clue %d %s\",\"%s\",%d,%d,0", $d ? "DOWN" : "ACROSS", scalar @clues, $word,
                             $word, $c + 1, $r + 1);
      } } }
    print "$w,$h\r\n\"Benchmark $w by $h\",\"Bench\"\r\n", join("\r\n", @clues), "\r\n";
  ' "$2" "$3" > "$1.GRD"
}
