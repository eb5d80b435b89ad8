// Key/value rows of `meta` and `parametres`.
import type { BaseKorvex } from './base';

export async function lireMeta(base: BaseKorvex, cle: string): Promise<unknown> {
  return (await base.meta.get(cle))?.valeur;
}

export async function ecrireMeta(base: BaseKorvex, cle: string, valeur: unknown): Promise<void> {
  await base.meta.put({ cle, valeur });
}

export async function lireParametre(base: BaseKorvex, cle: string): Promise<unknown> {
  return (await base.parametres.get(cle))?.valeur;
}
