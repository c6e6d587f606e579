# Writes the service worker from its template: the list of the page's files
# and a cache version taken from their contents, so that a build that changes
# any of them makes the browsers fetch them anew.
#   cmake -DFOLDER=page -DFILES=a,b -DTEMPLATE=service_worker.js.in -DOUTPUT=service_worker.js -P write_service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(ORVENIT_CACHED_FILES "")
foreach(file IN LISTS FILES)
  file(SHA256 ${FOLDER}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND ORVENIT_CACHED_FILES "  '${file}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 ORVENIT_CACHE_VERSION)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
