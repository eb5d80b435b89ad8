// The about screen's facts: the product definition and the publisher's constants.
import { PRODUIT } from '../engine/definitions';
import type { ProductDefinition } from '../engine/definitions';
import { EDITEUR, type Editeur } from './editeur';
import { TEXTES_APROPOS } from './messages';

export interface FaitsAPropos {
  readonly titre: string;
  readonly ligneVersion: string;
  readonly finalite: string;
  readonly altIcone: string;
  /** Label (shown bold) and value, one per line. */
  readonly lignes: ReadonlyArray<{ readonly libelle: string; readonly valeur: string }>;
}

export function faitsAPropos(produit: ProductDefinition = PRODUIT, editeur: Editeur = EDITEUR): FaitsAPropos {
  return {
    titre: TEXTES_APROPOS.titre(produit.nom),
    ligneVersion: TEXTES_APROPOS.versionPublique(produit.version),
    finalite: produit.finalite,
    altIcone: TEXTES_APROPOS.altIcone(produit.nom),
    lignes: [
      { libelle: TEXTES_APROPOS.libelleVersion, valeur: produit.version },
      { libelle: TEXTES_APROPOS.libelleAssistance, valeur: editeur.numeroSupport },
      { libelle: TEXTES_APROPOS.libellePortail, valeur: editeur.adresseWeb },
    ],
  };
}
