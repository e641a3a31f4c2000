# cmake -DSRC=file -DDST=file -P CopyIfExists.cmake
if(EXISTS "${SRC}")
    file(COPY_FILE "${SRC}" "${DST}" ONLY_IF_DIFFERENT)
endif()
