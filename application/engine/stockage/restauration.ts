// Module tables and settings replaced from a decrypted backup.
import { MODULES } from '../definitions/modules';
import type { BaseKorvex } from './base';
import { identiquesAuJson } from './identiques';
import { ajouterJournal } from './journal';
import { ecrireParLots, type SurProgression } from './lots';

export interface ComptesRestauration {
  tablesRestaurees: number;
  lignesRestaurees: number;
  /** The organisation settings the backup carried, to adopt at once. */
  structure?: Record<string, unknown>;
}

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);
}

type Cle = string | number;

function cleDe(ligne: unknown, chemin: string): Cle | undefined {
  if (!estObjet(ligne)) return undefined;
  const cle = ligne[chemin];
  return typeof cle === 'string' || typeof cle === 'number' ? cle : undefined;
}

/**
 * The rows to write so that the table ends holding exactly `lignes`, and the keys to delete.
 * A row already stored as is costs nothing: clearing a table and writing its rows back makes the
 * store drop and rebuild every index entry, which is most of a restore's time. Of rows sharing a
 * key only the last counts, as with successive puts; a row without a usable key is always
 * written, so that the store refuses it as before. `undefined` when the stored keys are not all
 * plain strings or numbers: the table is then cleared and refilled.
 */
function differences(
  presentes: readonly Record<string, unknown>[],
  lignes: readonly unknown[],
  chemin: string,
): { aEcrire: unknown[]; aSupprimer: Cle[] } | undefined {
  const parCle = new Map<Cle, Record<string, unknown>>();
  for (const ligne of presentes) {
    const cle = cleDe(ligne, chemin);
    if (cle === undefined) return undefined;
    parCle.set(cle, ligne);
  }
  const cles = lignes.map((ligne) => cleDe(ligne, chemin));
  const derniere = new Map<Cle, number>();
  cles.forEach((cle, i) => {
    if (cle !== undefined) derniere.set(cle, i);
  });
  const aEcrire = lignes.filter((ligne, i) => {
    const cle = cles[i];
    return cle === undefined || (derniere.get(cle) === i && !identiquesAuJson(parCle.get(cle), ligne));
  });
  const aSupprimer = [...parCle.keys()].filter((cle) => !derniere.has(cle));
  return { aEcrire, aSupprimer };
}

/**
 * Makes every module table present in the content as a list hold exactly its rows, rows
 * unchanged, and stores `structure` when it is an object. One transaction: a row that cannot be
 * written leaves every table as it was rather than half replaced. `surProgression` follows the
 * rows written (or found already stored) out of the rows in the content.
 */
export function remplacerTablesDepuisSauvegarde(
  base: BaseKorvex,
  contenu: Readonly<Record<string, unknown>>,
  utilisateur: string,
  surProgression?: SurProgression,
): Promise<ComptesRestauration> {
  const tables = [...MODULES.map((m) => base.table(m.table)), base.parametres, base.journal];
  const restaurees = MODULES.flatMap((m) => {
    const lignes = contenu[m.table];
    return Array.isArray(lignes) ? [{ table: base.table(m.table), lignes: lignes as unknown[] }] : [];
  });
  const total = restaurees.reduce((n, r) => n + r.lignes.length, 0);
  return base.transaction('rw', tables, async () => {
    let faites = 0;
    const avancer = (n: number) => {
      faites += n;
      surProgression?.(faites, total);
    };
    surProgression?.(0, total);
    // The tables side by side, so that the store always has requests waiting.
    await Promise.all(
      restaurees.map(async ({ table, lignes }) => {
        const chemin = table.schema.primKey.keyPath;
        const diff = typeof chemin === 'string' ? differences(await table.toArray(), lignes, chemin) : undefined;
        if (diff) await table.bulkDelete(diff.aSupprimer);
        else await table.clear();
        const aEcrire = diff ? diff.aEcrire : lignes;
        if (aEcrire.length < lignes.length) avancer(lignes.length - aEcrire.length);
        await ecrireParLots(table, aEcrire, avancer);
      }),
    );
    const structure = estObjet(contenu.structure) ? contenu.structure : undefined;
    if (structure) await base.parametres.put({ cle: 'structure', valeur: structure });
    await ajouterJournal(
      base,
      utilisateur,
      'RESTAURATION_SAUVEGARDE',
      'base_locale',
      `tables=${restaurees.length};lignes=${total}`,
    );
    return { tablesRestaurees: restaurees.length, lignesRestaurees: total, structure };
  });
}
