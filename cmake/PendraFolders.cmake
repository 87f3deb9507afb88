# Each folder of the plug-in is a target of its own that names the folders
# it builds on. The names are checked against what the folder's files really
# include (cmake/CheckLayers.cmake), so a host file that includes a plug-in
# header, generation code that reaches into a page, or one page folder that
# includes another stops the build.

set_property(GLOBAL PROPERTY PENDRA_LAYER_RULES "")

# pendra_folder(TARGET FOLDER [USES folder...])
# An object library of the folder's sources; USES lists the project folders
# whose headers it may include (the host is always allowed).
function(pendra_folder target folder)
  cmake_parse_arguments(F "" "" "USES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.ui)
  add_library(${target} OBJECT ${sources})
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    AUTOMOC ON)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC pendra_host)
  add_dependencies(${target} pendra_layer_check)
  string(REPLACE ";" "," uses "${F_USES}")
  set_property(GLOBAL APPEND PROPERTY PENDRA_LAYER_RULES "${folder}=${folder},host,${uses}")
endfunction()

# The check runs on every build, before any plug-in folder compiles.
function(pendra_layer_check_target)
  add_custom_target(pendra_layer_check
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} "-DRULES=$<TARGET_PROPERTY:pendra_layer_check,PENDRA_RULES>"
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking which folders include which"
    VERBATIM)
endfunction()

function(pendra_layer_check_rules)
  get_property(rules GLOBAL PROPERTY PENDRA_LAYER_RULES)
  # The host builds on itself alone; the program on the host and the
  # simulation unit.
  list(APPEND rules "host=host" "app=app,host,sim")
  string(REPLACE ";" "|" rules "${rules}")
  set_target_properties(pendra_layer_check PROPERTIES PENDRA_RULES "${rules}")
endfunction()
