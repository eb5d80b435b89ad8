// The three columns of the narrow (phone) list.
import { enteteCourt } from '../champs/libelles';
import { estMontantColonneEtroite, estMontantListe } from '../champs/montants';
import { trouverChamp } from '../definitions/modules';
import type { FieldDefinition, ModuleDefinition } from '../definitions/types';

export type Alignement = 'gauche' | 'centre' | 'droite';

export interface ColonneEtroite {
  readonly champ: FieldDefinition;
  readonly entete: string;
  readonly alignement: Alignement;
  /** Summed in the totals row. */
  readonly montant: boolean;
}

function alignement(champ: FieldDefinition): Alignement {
  const type = champ.type ?? 'texte';
  if (estMontantListe(champ) || estMontantColonneEtroite(champ) || type === 'entier' || type === 'decimal') {
    return 'droite';
  }
  return type === 'statut' || type === 'date' ? 'centre' : 'gauche';
}

export function colonnesEtroites(module: ModuleDefinition): ColonneEtroite[] {
  const candidats =
    module.colonnes.length > 0
      ? module.colonnes.flatMap((cle) => trouverChamp(module, cle) ?? [])
      : module.champs.slice(0, 3);
  if (candidats.length === 0) return [];
  const [premier] = candidats;
  const statut = candidats.find((c) => c.type === 'statut');
  const montant = candidats.slice(1).find(estMontantColonneEtroite);
  const cible = statut ? 2 : 3;
  const pris = [premier];
  for (const c of candidats.slice(1)) {
    if (pris.length >= cible) break;
    if (c !== statut && c !== montant) pris.push(c);
  }
  if (montant) {
    if (pris.length < cible) pris.push(montant);
    else if (!pris.includes(montant)) {
      if (pris.length < 2) pris.push(montant);
      else pris[pris.length - 1] = montant;
    }
  }
  if (statut && pris.length < 3 && !pris.includes(statut)) pris.push(statut);
  return pris.map((champ) => ({
    champ,
    entete: enteteCourt(champ.libelle),
    alignement: alignement(champ),
    montant: estMontantColonneEtroite(champ),
  }));
}
