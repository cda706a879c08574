# Lays out the files of an installation in one folder, as the installer
# puts them and as the portable zip holds them:
#
#   cmake -DSTAGE=folder -DSOURCE=repository -DPROGRAMS=a.exe,b.exe -P stage.cmake
#
# The folder is made anew each time, so nothing stale rides along.
foreach(variable STAGE SOURCE PROGRAMS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "stage.cmake: ${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/lists ${STAGE}/licenses)
string(REPLACE "," ";" programs "${PROGRAMS}")
file(COPY ${programs} DESTINATION ${STAGE})

# The seven domain lists, the Unicode word list and the four word lists;
# not their sources.
set(domain_lists general.list com.list net.list biz.list edu.list org.list info.list unicode_words)
set(word_lists bad_keywords good_keywords good_user_sites bad_user_sites)
foreach(list ${domain_lists} ${word_lists})
  file(COPY ${SOURCE}/lists/${list} DESTINATION ${STAGE}/lists)
endforeach()

# The licences of the works the domain lists come from, and the notices.
file(GLOB licences RELATIVE ${SOURCE}/lists/sources ${SOURCE}/lists/sources/LICENSE.*)
foreach(licence ${licences})
  configure_file(${SOURCE}/lists/sources/${licence} ${STAGE}/licenses/${licence}.txt COPYONLY)
endforeach()
configure_file(${SOURCE}/THIRD-PARTY-NOTICES.md ${STAGE}/THIRD-PARTY-NOTICES.txt COPYONLY)

# An empty report, so that the first start has one to read.
file(WRITE ${STAGE}/raport.txt "")
