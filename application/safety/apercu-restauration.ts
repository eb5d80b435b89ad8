// What a restore would do, shown before anything is written: the file's date, and per module
// the records it holds beside those the store holds today.
import { aujourdhui } from '../engine/champs/dates';
import { MODULES, nomCourtModule } from '../engine/definitions';
import type { BaseKorvex } from '../engine/stockage';
import { TEXTES_RESTAURATION as T } from './messages';

export interface LigneApercu {
  module: string;
  /** Rows the file holds for this module; null when the file does not carry its table (kept as is). */
  dansFichier: number | null;
  aujourdhui: number;
}

export interface ApercuRestauration {
  /** The export instant as local "JJ/MM/AAAA à HH:MM", or a word saying it is unknown. */
  date: string;
  lignes: LigneApercu[];
  /** The file carries organisation settings, which replace the current ones. */
  parametres: boolean;
}

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

export function dateSauvegarde(exporteLe: unknown): string {
  const instant = typeof exporteLe === 'string' ? new Date(exporteLe) : null;
  if (!instant || Number.isNaN(instant.getTime())) return T.dateInconnue;
  return `${aujourdhui(instant)} à ${deuxChiffres(instant.getHours())}:${deuxChiffres(instant.getMinutes())}`;
}

/** The same tables the replacement touches: those present in the content as a list. */
export function apercuRestauration(
  contenu: Readonly<Record<string, unknown>>,
  comptesActuels: Readonly<Record<string, number>>,
): ApercuRestauration {
  const structure = contenu.structure;
  return {
    date: dateSauvegarde(contenu.exporte_le),
    lignes: MODULES.map((m) => {
      const lignes = contenu[m.table];
      return {
        module: nomCourtModule(m),
        dansFichier: Array.isArray(lignes) ? lignes.length : null,
        aujourdhui: comptesActuels[m.table] ?? 0,
      };
    }),
    parametres: typeof structure === 'object' && structure !== null && !Array.isArray(structure),
  };
}

/** Every row of each module table, examples and training records included: all are replaced. */
export async function compterTablesModules(base: BaseKorvex): Promise<Record<string, number>> {
  const comptes = await Promise.all(MODULES.map((m) => base.table(m.table).count()));
  return Object.fromEntries(MODULES.map((m, i) => [m.table, comptes[i]]));
}
