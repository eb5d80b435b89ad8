// node --import ./bench/outils/ts.mjs bench/<name>.ts
import { register } from 'node:module';

register('./chargeur-ts.mjs', import.meta.url);
