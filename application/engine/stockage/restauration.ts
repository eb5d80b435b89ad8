// Module tables and settings replaced from a decrypted backup.
import { MODULES } from '../definitions/modules';
import type { BaseKorvex } from './base';
import { ajouterJournal } from './journal';

export interface ComptesRestauration {
  tablesRestaurees: number;
  lignesRestaurees: number;
  /** The organisation settings the backup carried, to adopt at once. */
  structure?: Record<string, unknown>;
}

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);
}

/**
 * Clears and refills every module table present in the content as a list, rows unchanged, and
 * stores `structure` when it is an object. One transaction: a row that cannot be written leaves
 * every table as it was rather than half cleared.
 */
export function remplacerTablesDepuisSauvegarde(
  base: BaseKorvex,
  contenu: Readonly<Record<string, unknown>>,
  utilisateur: string,
): Promise<ComptesRestauration> {
  const tables = [...MODULES.map((m) => base.table(m.table)), base.parametres, base.journal];
  return base.transaction('rw', tables, async () => {
    let tablesRestaurees = 0;
    let lignesRestaurees = 0;
    for (const module of MODULES) {
      const lignes = contenu[module.table];
      if (!Array.isArray(lignes)) continue;
      const table = base.table(module.table);
      await table.clear();
      await table.bulkPut(lignes);
      tablesRestaurees += 1;
      lignesRestaurees += lignes.length;
    }
    const structure = estObjet(contenu.structure) ? contenu.structure : undefined;
    if (structure) await base.parametres.put({ cle: 'structure', valeur: structure });
    await ajouterJournal(
      base,
      utilisateur,
      'RESTAURATION_SAUVEGARDE',
      'base_locale',
      `tables=${tablesRestaurees};lignes=${lignesRestaurees}`,
    );
    return { tablesRestaurees, lignesRestaurees, structure };
  });
}
