# Makes ${DEST}, a fresh copy of the content folder ${SOURCE} with one change to its JSON file
# ${FILE} ("catalogues/DataMission.json"): the member ${MEMBER} (names and indexes joined by '/',
# "data/10") set to the JSON ${VALUE}, or removed when VALUE is not given. Tests point FARM_CONTENT
# at the copy.
file(REMOVE_RECURSE ${DEST})
file(COPY ${SOURCE}/ DESTINATION ${DEST})
set(path ${DEST}/${FILE})
file(READ ${path} json)
string(REPLACE "/" ";" member "${MEMBER}")
if(DEFINED VALUE)
    string(JSON json SET "${json}" ${member} "${VALUE}")
else()
    string(JSON json REMOVE "${json}" ${member})
endif()
file(WRITE ${path} "${json}")
message(STATUS "${DEST}: ${FILE} ${MEMBER} changed")
