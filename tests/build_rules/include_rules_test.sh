#!/usr/bin/env bash
# The include check, run on small trees of its own: a tree that keeps the rules passes, and each
# kind of broken rule fails it with a complaint that names the file.
# Usage: include_rules_test.sh <cmake> <check script>
set -euo pipefail
cmake_bin=$1
check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree that keeps every rule; each case below adds one file to a copy of it.
make_tree() {
  local root=$1
  mkdir -p "$root"/src/{platform/qt,forms,process,display,sound,scenes,director,shell,app}
  echo '#include "display/Surface.h"' > "$root/src/scenes/SceneKit.h"
  echo '#include "scenes/SceneKit.h"' > "$root/src/scenes/Scene1.cpp"
  echo '#include "process/Process.h"' > "$root/src/scenes/SceneKit.cpp"
  echo '#include "platform/Platform.h"' > "$root/src/forms/Form.h"
  echo '#include "forms/Form.h"' > "$root/src/process/Process.h"
  printf '#include "process/Process.h"\n#include "platform/Errors.h"\n' > "$root/src/display/Surface.h"
  printf '#include "scenes/SceneKit.h"\n#include "display/Surface.h"\n' > "$root/src/director/Director.h"
  echo '#include "director/Director.h"' > "$root/src/shell/Main.cpp"
  printf '#include <QtWidgets/QWidget>\n#include "forms/Form.h"\n' > "$root/src/platform/qt/View.cpp"
  printf '#include <QImage>\n#include "shell/Main.cpp"\n' > "$root/src/app/main.cpp"
}

failures=0
run_case() {  # name, file, line, expected: pass | a text the complaint must hold
  local name=$1 file=$2 line=$3 expected=$4
  local root="$work/$name"
  make_tree "$root"
  if [ -n "$file" ]; then echo "$line" >> "$root/src/$file"; fi
  local out rc=0
  out=$("$cmake_bin" -DROOT="$root" -P "$check" 2>&1) || rc=$?
  if [ "$expected" = pass ]; then
    if [ $rc -ne 0 ]; then echo "FAIL $name: a tree that keeps the rules was refused: $out"; failures=$((failures + 1))
    else echo "ok   $name"; fi
  elif [ $rc -eq 0 ]; then
    echo "FAIL $name: passed, expected a complaint about $expected"; failures=$((failures + 1))
  elif ! grep -qF "$expected" <<<"$(tr -s ' \n' ' ' <<<"$out")"; then
    echo "FAIL $name: the complaint does not say \"$expected\": $out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

run_case keeps_the_rules         ""                    ""                                 pass
run_case up_to_the_shell         display/Blit.cpp      '#include "shell/Saver.h"'         "display reaches up to shell"
run_case beside_on_its_level     sound/Sound.cpp       '#include "display/Surface.h"'     "sound reaches beside itself to display"
run_case scene_past_its_kit      scenes/Scene2.cpp     '#include "process/Process.h"'     "a scene reaches the program through its kit only"
run_case qt_outside_platform     display/Blit.cpp      '#include <QImage>'                "platform header outside src/platform: src/display/Blit.cpp"
run_case x11_outside_platform    shell/Main.cpp        '#include <X11/Xlib.h>'            "platform header outside src/platform: src/shell/Main.cpp"
run_case implementation_reaching platform/qt/View.cpp '#include "display/Surface.h"'     "the platform's implementations include only"
run_case unknown_layer           shell/Main.cpp        '#include "gadgets/Thing.h"'       "\"gadgets\" is no layer"
exit $((failures > 0))
