// Fills every module table with generated records through the application's own store,
// on the same origin as the application, then says how many rows it wrote.
import { avecChampsCalcules } from '../../application/engine/champs/valeurs';
import { MODULES } from '../../application/engine/definitions';
import type { Fiche, ModuleDefinition } from '../../application/engine/definitions/types';
import { obtenirBase, remplacerTablesDepuisSauvegarde } from '../../application/engine/stockage';

const nombre = Number(new URLSearchParams(location.search).get('n') ?? '2000');
const depart = Date.UTC(2025, 0, 1);

function deux(n: number): string {
  return String(n).padStart(2, '0');
}

/** Varied values of one field for the i-th record, from the module's own examples and options. */
function valeur(module: ModuleDefinition, cle: string, i: number): unknown {
  const champ = module.champs.find((c) => c.cle === cle)!;
  const exemple = module.exemples?.[i % (module.exemples?.length ?? 1)]?.[cle];
  switch (champ.type ?? 'texte') {
    case 'date':
      return `${deux(1 + (i % 28))}/${deux(1 + ((i * 7) % 12))}/${2020 + (i % 7)}`;
    case 'entier':
      return (i * 37) % 120;
    case 'montant':
      return ((i * 7919) % 500) * 1000;
    case 'select':
    case 'statut':
      return champ.options?.[(i * 3) % champ.options.length] ?? '';
    case 'calcule':
      return undefined;
    default:
      return module.champs[0].cle === cle
        ? `BNC-${module.id}-${String(i).padStart(5, '0')}`
        : `${exemple ?? cle} n° ${i}`;
  }
}

function fiches(module: ModuleDefinition): Fiche[] {
  return Array.from({ length: nombre }, (_, i) => {
    const valeurs: Record<string, unknown> = {};
    for (const champ of module.champs) {
      const v = valeur(module, champ.cle, i);
      if (v !== undefined) valeurs[champ.cle] = v;
    }
    const instant = new Date(depart + i * 60_000).toISOString();
    return {
      ...avecChampsCalcules(module, valeurs),
      id: `banc-${module.id}-${i}`,
      op_uuid: `op-banc-${module.id}-${i}`,
      cree_le: instant,
      modifie_le: instant,
      version_enregistrement: 1,
      est_exemple: false,
      est_formation: false,
    };
  });
}

const contenu = Object.fromEntries(MODULES.map((m) => [m.table, fiches(m)]));
const resultat = await remplacerTablesDepuisSauvegarde(await obtenirBase(), contenu, 'banc');
(window as unknown as { lignesEcrites: number }).lignesEcrites = resultat.lignesRestaurees;
