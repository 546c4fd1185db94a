# Writes bundle.json beside the page: every file it fetches with its size in
# bytes, so that its loading percentage counts what really arrives.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(entries "")
foreach(f ${files})
  if(f MATCHES "^(owls-table\\.(js|wasm|data)|sounds/.*\\.ogg|fonts/.*)$")
    file(SIZE ${SITE}/${f} size)
    list(APPEND entries "    {\"file\": \"${f}\", \"bytes\": ${size}}")
  endif()
endforeach()
list(JOIN entries ",\n" body)
file(WRITE ${SITE}/bundle.json "{\n  \"files\": [\n${body}\n  ]\n}\n")
