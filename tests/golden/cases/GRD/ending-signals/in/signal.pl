# signal.pl SIGNAL COMMAND...: runs the command with its standard output on a
# pipe that is full and never read, so that it waits at its first flush; once
# the temporary file of a replacement shows in the current directory, sends it
# the signal and tells how it ended.
use strict;
use Fcntl;
my ($signal, @command) = @ARGV;
pipe(my $r, my $w) or die "pipe: $!";
my $flags = fcntl($w, F_GETFL, 0);
fcntl($w, F_SETFL, $flags | O_NONBLOCK);
while (syswrite($w, "x" x 4096)) {}
fcntl($w, F_SETFL, $flags);
my $pid = fork() // die "fork: $!";
if ($pid == 0) {
  open(STDOUT, ">&", $w) or die "dup: $!";
  exec(@command) or die "exec: $!";
}
close $w;
my $seen = 0;
for (1 .. 1000) {
  opendir(my $dir, ".") or die;
  $seen = grep { /\.gridsmith-new-\d+$/ } readdir($dir);
  closedir $dir;
  last if $seen;
  select(undef, undef, undef, 0.01);
}
print "SIG$signal while a replacement was under way\n" if $seen;
kill $signal, $pid;
waitpid($pid, 0);
print(($? & 127) ? "ended by SIG$signal\n" : "exited with status " . ($? >> 8) . "\n");
