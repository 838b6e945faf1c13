# The include check passes a tree that follows the direction and fails each kind of wrong-way
# include.   cmake -DCHECK=<check_includes.cmake> -DWORK=<scratch folder> -P check_includes_test.cmake
cmake_minimum_required(VERSION 3.25)

set(areas "core:|content:core|physics:core,content|app:core,content,physics")

function(run_check name expect_ok)
  set(root ${WORK}/${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} "-DAREAS=${areas}" -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(expect_ok AND NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: a sound tree was refused:\n${err}")
  elseif(NOT expect_ok AND status EQUAL 0)
    message(FATAL_ERROR "${name}: a wrong-way include was let through")
  endif()
endfunction()

function(make_tree name)
  file(REMOVE_RECURSE ${WORK}/${name})
  file(WRITE ${WORK}/${name}/engine/core/a.h "#pragma once\n#include <vector>\n#include \"engine/core/b.h\"\n")
  file(WRITE ${WORK}/${name}/engine/core/f.cpp "#include \"engine/core/frame_phases.h\"\n")
  file(WRITE ${WORK}/${name}/engine/content/c.h "#include \"engine/core/a.h\"\n#include \"engine/core/staging.h\"\n")
  file(WRITE ${WORK}/${name}/engine/physics/p.cpp "#include \"engine/content/c.h\"\n#include \"engine/physics/p.h\"\n")
  file(WRITE ${WORK}/${name}/engine/app/m.cpp "#include \"engine/physics/p.h\"\n#include \"engine/core/engine.h\"\n")
  file(WRITE ${WORK}/${name}/game/g.cpp
       "#include \"engine/core/world.h\"\n#include \"engine/physics/p.h\"\n#include \"game/h.h\"\n")
endfunction()

make_tree(sound)
run_check(sound TRUE)

set(wrong
    "area_on_app|engine/physics/q.cpp|engine/app/m.h"
    "core_on_content|engine/core/d.cpp|engine/content/c.h"
    "lower_on_higher|engine/content/e.h|engine/physics/p.h"
    "engine_on_game|engine/physics/r.cpp|game/h.h"
    "game_on_app|game/k.cpp|engine/app/application.h"
    "unknown_area|engine/sound/s.cpp|engine/core/a.h"
    "game_on_frame_phases|game/f.cpp|engine/core/frame_phases.h"
    "game_on_engine|game/e.cpp|engine/core/engine.h"
    "game_on_scheduler|game/s.cpp|engine/core/scheduler.h"
    "area_on_staging|engine/physics/s.cpp|engine/core/staging.h"
    "game_on_staging|game/s.cpp|engine/core/staging.h"
    "area_on_object_tree|engine/content/t.cpp|engine/core/object_tree.h")
# The JSON library stays in content's headers: an area's header may not bring it in, itself or
# through content's, but its sources may, and so may content's headers.
make_tree(json_in_content)
file(WRITE ${WORK}/json_in_content/engine/content/j.h "#pragma once\n#include <nlohmann/json.hpp>\n")
file(WRITE ${WORK}/json_in_content/engine/physics/s.cpp "#include \"engine/content/j.h\"\n")
file(WRITE ${WORK}/json_in_content/engine/physics/f.h "#include <nlohmann/json_fwd.hpp>\n")
run_check(json_in_content TRUE)
make_tree(json_in_area)
file(WRITE ${WORK}/json_in_area/engine/physics/j.h "#include <nlohmann/json.hpp>\n")
run_check(json_in_area FALSE)
make_tree(json_through_content)
file(WRITE ${WORK}/json_through_content/engine/content/j.h "#pragma once\n#include <nlohmann/json.hpp>\n")
file(WRITE ${WORK}/json_through_content/engine/content/k.h "#include \"engine/content/j.h\"\n")
file(WRITE ${WORK}/json_through_content/engine/physics/f.h "#include \"engine/content/k.h\"\n")
run_check(json_through_content FALSE)

foreach(case ${wrong})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 included)
  make_tree(${name})
  file(WRITE ${WORK}/${name}/${file} "#include <string>\n  #  include \"${included}\"\n")
  run_check(${name} FALSE)
endforeach()
