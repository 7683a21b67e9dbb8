# Gathers what the game keeps in asset bundles into one staging folder and writes the
# bundle layout for lumora_bundle. Run with cmake -P and:
#   RESOURCE_DIR   the built-in resources (resources/)
#   GENERATED_DIR  the generated art and sound
#   STAGE_DIR      the staging folder (made anew)
#   LAYOUT_FILE    the layout to write
#   LANG           the language code of the master data and icons ("ja")
#
# Staged tree (asset names are "assets/" + the path in lower case):
#   resources/GameMasterData_<lang>/<Table>.bytes        one folder bundle
#   resources/Images/Icons_<lang>/..., CharacterIcon/,   folder bundles (icon loaders)
#     TreasureIcon/, CanbatchIcon/<n>/, DressedIcon/<n>/
#   resources/Images/<other>/<file>.png                  one bundle per picture
#   resources/images/banners_<lang>/<folder>/            folder bundles (guides, news, event)
#   resources/PuzzleStageFiles/, resources/effect/       folder bundles, when present (the
#                                                        effects hold map_charas/fx/ too)
#   resources/Map.prefab                                 the island's base map, one bundle
#   resources/MapObjs/                                   its map objects and clouds, one bundle
#   resources/map_charas/<name>.prefab                   one bundle per island character
#   resources/Chara2D/Prefabs/<name>.prefab              one bundle per cat model template
#   tale_projects/map_adv_testpro/resources/map_adv_testpro/Sound/{BGM,SE}/<id>.ogg,
#     .../Texture/{BG,Character}/<name>.png              folder bundles of the first download
#                                                        (the puzzle cat's still pictures too)
# The templates name their pictures, animations and materials by resource path, and those
# are read from the application's own resources.
# The window templates, the puzzle board's pieces and the built-in sounds stay in the
# application.
cmake_minimum_required(VERSION 3.25)

foreach(v RESOURCE_DIR GENERATED_DIR STAGE_DIR LAYOUT_FILE LANG)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "stage.cmake needs -D${v}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}")
set(entries "")

function(add_entry json)
  if(entries STREQUAL "")
    set(entries "    ${json}" PARENT_SCOPE)
  else()
    set(entries "${entries},\n    ${json}" PARENT_SCOPE)
  endif()
endfunction()

# Copies every file of SRC (recursively) to DST, optionally with a new extension.
function(stage_tree src dst newext)
  file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*")
  foreach(f ${files})
    if(f MATCHES "(^|/)\\." OR f MATCHES "\\.sprite\\.json$" OR f MATCHES "\\.stamp$")
      continue()
    endif()
    set(target "${dst}/${f}")
    if(NOT newext STREQUAL "")
      get_filename_component(dir "${f}" DIRECTORY)
      get_filename_component(stem "${f}" NAME_WLE)
      if(dir STREQUAL "")
        set(target "${dst}/${stem}${newext}")
      else()
        set(target "${dst}/${dir}/${stem}${newext}")
      endif()
    endif()
    get_filename_component(tdir "${target}" DIRECTORY)
    file(MAKE_DIRECTORY "${tdir}")
    file(COPY_FILE "${src}/${f}" "${target}")
  endforeach()
endfunction()

# Copies each template (*.prefab) of the resource folder SUB to the same place in the
# staging folder, one bundle each, in name order.
function(stage_files sub)
  file(GLOB names RELATIVE "${RESOURCE_DIR}/${sub}" "${RESOURCE_DIR}/${sub}/*.prefab")
  list(SORT names)
  foreach(n ${names})
    file(MAKE_DIRECTORY "${STAGE_DIR}/resources/${sub}")
    file(COPY_FILE "${RESOURCE_DIR}/${sub}/${n}" "${STAGE_DIR}/resources/${sub}/${n}")
    add_entry("{\"file\": \"resources/${sub}/${n}\"}")
  endforeach()
  set(entries "${entries}" PARENT_SCOPE)
endfunction()

# Master tables: the texts as ".bytes", one bundle.
set(master "${RESOURCE_DIR}/GameMasterData_${LANG}")
if(NOT IS_DIRECTORY "${master}")
  message(FATAL_ERROR "no master data in ${master}")
endif()
stage_tree("${master}" "${STAGE_DIR}/resources/GameMasterData_${LANG}" ".bytes")
add_entry("{\"folder\": \"resources/GameMasterData_${LANG}\"}")

# Pictures: icon folders as folder bundles, everything else one bundle per picture.
set(builtin_images Pieces Board)
set(icon_folders "Icons_${LANG}" CharacterIcon TreasureIcon)
set(icon_parents CanbatchIcon DressedIcon)
foreach(root "${RESOURCE_DIR}" "${GENERATED_DIR}")
  if(IS_DIRECTORY "${root}/Images")
    file(GLOB kids RELATIVE "${root}/Images" "${root}/Images/*")
    foreach(k ${kids})
      if(IS_DIRECTORY "${root}/Images/${k}" AND NOT k IN_LIST builtin_images)
        stage_tree("${root}/Images/${k}" "${STAGE_DIR}/resources/Images/${k}" "")
      endif()
    endforeach()
  endif()
endforeach()
# Banners and guide pictures live in the lower-case "images" folder; the game asks for
# each of their folders as a whole ("images/banners_<lang>/guides", news, event), so each
# sub-folder is one bundle.
set(banner_root "images/banners_${LANG}")
string(TOLOWER "${banner_root}" banner_root)
foreach(root "${RESOURCE_DIR}" "${GENERATED_DIR}")
  if(IS_DIRECTORY "${root}/${banner_root}")
    stage_tree("${root}/${banner_root}" "${STAGE_DIR}/resources/${banner_root}" "")
  endif()
endforeach()
set(folder_bundles "")
if(IS_DIRECTORY "${STAGE_DIR}/resources/${banner_root}")
  file(GLOB subs RELATIVE "${STAGE_DIR}/resources/${banner_root}" "${STAGE_DIR}/resources/${banner_root}/*")
  list(SORT subs)
  foreach(s ${subs})
    if(IS_DIRECTORY "${STAGE_DIR}/resources/${banner_root}/${s}")
      list(APPEND folder_bundles "resources/${banner_root}/${s}")
    endif()
  endforeach()
endif()
foreach(k ${icon_folders})
  if(IS_DIRECTORY "${STAGE_DIR}/resources/Images/${k}")
    list(APPEND folder_bundles "resources/Images/${k}")
  endif()
endforeach()
foreach(p ${icon_parents})
  if(IS_DIRECTORY "${STAGE_DIR}/resources/Images/${p}")
    file(GLOB subs RELATIVE "${STAGE_DIR}/resources/Images/${p}" "${STAGE_DIR}/resources/Images/${p}/*")
    foreach(s ${subs})
      if(IS_DIRECTORY "${STAGE_DIR}/resources/Images/${p}/${s}")
        list(APPEND folder_bundles "resources/Images/${p}/${s}")
      endif()
    endforeach()
  endif()
endforeach()
foreach(fb ${folder_bundles})
  add_entry("{\"folder\": \"${fb}\"}")
endforeach()
if(IS_DIRECTORY "${STAGE_DIR}/resources/Images")
  file(GLOB_RECURSE pictures RELATIVE "${STAGE_DIR}" "${STAGE_DIR}/resources/Images/*")
  list(SORT pictures)
  foreach(f ${pictures})
    set(taken FALSE)
    foreach(fb ${folder_bundles})
      string(FIND "${f}" "${fb}/" at)
      if(at EQUAL 0)
        set(taken TRUE)
      endif()
    endforeach()
    if(NOT taken)
      add_entry("{\"file\": \"${f}\"}")
    endif()
  endforeach()
endif()

# Folders loaded as a whole, when the build has them.
foreach(folder PuzzleStageFiles effect)
  foreach(root "${RESOURCE_DIR}" "${GENERATED_DIR}")
    if(IS_DIRECTORY "${root}/${folder}")
      stage_tree("${root}/${folder}" "${STAGE_DIR}/resources/${folder}" "")
    endif()
  endforeach()
  # The island characters' own effects join the pool from the same bundle.
  if(folder STREQUAL "effect" AND IS_DIRECTORY "${RESOURCE_DIR}/map_charas/fx")
    stage_tree("${RESOURCE_DIR}/map_charas/fx" "${STAGE_DIR}/resources/effect" "")
  endif()
  if(IS_DIRECTORY "${STAGE_DIR}/resources/${folder}")
    add_entry("{\"folder\": \"resources/${folder}\"}")
  endif()
endforeach()

# The island, as its map-object manager and character manager ask for it: the base map
# and the map objects that tools/mapgen builds, and the characters' templates.
if(EXISTS "${GENERATED_DIR}/Map.prefab")
  file(MAKE_DIRECTORY "${STAGE_DIR}/resources")
  file(COPY_FILE "${GENERATED_DIR}/Map.prefab" "${STAGE_DIR}/resources/Map.prefab")
  add_entry("{\"file\": \"resources/Map.prefab\"}")
endif()
if(IS_DIRECTORY "${GENERATED_DIR}/MapObjs")
  stage_tree("${GENERATED_DIR}/MapObjs" "${STAGE_DIR}/resources/MapObjs" "")
  add_entry("{\"folder\": \"resources/MapObjs\"}")
endif()
stage_files("map_charas")

# The cats' animated models as the character display asks for them, by resource name:
# plain, costume ("_NN") and cut-in templates, one bundle each. Their model data and
# pictures stay in the application, like the island characters'.
stage_files("Chara2D/Prefabs")

# The story project's music, effects and pictures, fetched first on a first start. The
# loader asks for ".ogg"; the clips read their format from the data. The puzzle cat's still
# pictures of the animation-off mode lie in the story's character folder, as the loader
# asks for them: the folder's bundle by the name "map_adv_testPro/Texture/Character".
set(story "tale_projects/map_adv_testpro/resources/map_adv_testpro")
# The art tool draws them under their built-in name: the bundle's name, then the asset's.
set(stills "map_adv_testPro/Texture/Character/assets/tale_projects/map_adv_testpro/resources/map_adv_testPro/Texture/Character")
if(IS_DIRECTORY "${GENERATED_DIR}/${stills}")
  stage_tree("${GENERATED_DIR}/${stills}" "${STAGE_DIR}/${story}/Texture/Character" "")
endif()
foreach(kind Sound/BGM Sound/SE Texture/BG Texture/Character)
  set(src "${GENERATED_DIR}/map_adv_testpro/${kind}")
  if(IS_DIRECTORY "${src}")
    if(kind MATCHES "^Sound/")
      stage_tree("${src}" "${STAGE_DIR}/${story}/${kind}" ".ogg")
    else()
      stage_tree("${src}" "${STAGE_DIR}/${story}/${kind}" "")
    endif()
  endif()
  if(IS_DIRECTORY "${STAGE_DIR}/${story}/${kind}")
    add_entry("{\"folder\": \"${story}/${kind}\", \"first\": true}")
  endif()
endforeach()

file(WRITE "${LAYOUT_FILE}" "{\n  \"prefix\": \"assets/\",\n  \"bundles\": [\n${entries}\n  ]\n}\n")
