# SPDX-License-Identifier: MIT
# The icon's sizes agree everywhere: each size of resources/icones/tamanhos
# has its picture of exactly that many pixels, every picture there is of a
# listed size, and the resource file compiles only listed sizes into the
# program (the window takes its icon from what it compiles in).
#   cmake -DRECURSOS=resources -P tests/tamanhos_do_icone.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${RECURSOS}/icones/tamanhos tamanhos)
if(NOT tamanhos)
  message(FATAL_ERROR "no sizes in ${RECURSOS}/icones/tamanhos")
endif()
foreach(tamanho IN LISTS tamanhos)
  set(figura ${RECURSOS}/icones/quilmera-${tamanho}.png)
  if(NOT EXISTS ${figura})
    message(FATAL_ERROR "size ${tamanho} is listed but ${figura} is missing")
  endif()
  # A PNG's width and height: two big-endian 32-bit numbers from byte 16.
  file(READ ${figura} cabecalho OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${cabecalho} 0 8 largura)
  string(SUBSTRING ${cabecalho} 8 8 altura)
  math(EXPR largura "0x${largura}")
  math(EXPR altura "0x${altura}")
  if(NOT largura EQUAL tamanho OR NOT altura EQUAL tamanho)
    message(FATAL_ERROR "${figura} is ${largura}x${altura}, not ${tamanho}x${tamanho}")
  endif()
endforeach()
file(GLOB figuras RELATIVE ${RECURSOS}/icones ${RECURSOS}/icones/*.png)
file(STRINGS ${RECURSOS}/quilmera.qrc compiladas REGEX "<file>icones/")
list(TRANSFORM compiladas REPLACE ".*<file>icones/(.*)</file>.*" "\\1")
foreach(figura IN LISTS figuras compiladas)
  string(REGEX REPLACE "^quilmera-([0-9]+)\\.png$" "\\1" tamanho ${figura})
  if(NOT tamanho IN_LIST tamanhos)
    message(FATAL_ERROR "icones/${figura} is of no size listed in icones/tamanhos")
  endif()
endforeach()
list(LENGTH compiladas quantas)
list(LENGTH tamanhos listados)
message(STATUS "${listados} icon sizes, each drawn at its size; ${quantas} of them compiled in")
