// The alignment bar of the module list: scope, horizontal, vertical, margins, reset.
import type { FieldDefinition, ModuleDefinition } from '../engine/definitions/types';
import {
  appliquerAlignement,
  LIGNE_ENTETE,
  resoudreStyle,
  type CibleAlignement,
  type EntreeStyle,
  type PorteeAlignement,
  type TableLayout,
} from './disposition-tableau';

export interface ProprietesBarreAlignement {
  module: ModuleDefinition;
  disposition: TableLayout;
  cible: CibleAlignement | null;
  /** Position of the targeted record in the displayed list, from 1. */
  numeroLigne?: number;
  portee: PorteeAlignement;
  surPortee(portee: PorteeAlignement): void;
  /** The new layout, to be saved at once (sauvegarderDisposition). */
  surDisposition(disposition: TableLayout): void;
  surReinitialiser(): void;
}

const BOUTON = 'korvex-bouton-secondaire korvex-petit';

const GROUPES = [
  {
    titre: 'Horizontal',
    prop: 'h',
    prefixe: 'align-h-',
    valeurs: [
      ['left', 'Gauche'],
      ['center', 'Centré'],
      ['right', 'Droite'],
    ],
  },
  {
    titre: 'Vertical',
    prop: 'v',
    prefixe: 'align-v-',
    valeurs: [
      ['top', 'Haut'],
      ['middle', 'Milieu'],
      ['bottom', 'Bas'],
    ],
  },
  {
    titre: 'Marges',
    prop: 'pad',
    prefixe: 'align-pad-',
    valeurs: [
      ['compact', 'Compact'],
      ['normal', 'Normal'],
      ['confort', 'Confort'],
    ],
  },
] as const;

function champ(module: ModuleDefinition, cle: string): FieldDefinition | undefined {
  return module.champs.find((c) => c.cle === cle);
}

export function libelleCible(module: ModuleDefinition, cible: CibleAlignement | null, numeroLigne?: number): string {
  if (!cible) return 'Cliquez sur une cellule du tableau';
  const libelle = champ(module, cible.cle)?.libelle ?? cible.cle;
  return cible.ligne === LIGNE_ENTETE ? `En-tête · ${libelle}` : `Ligne ${numeroLigne ?? 1} · ${libelle}`;
}

export function BarreAlignement(p: ProprietesBarreAlignement) {
  const resolu = p.cible
    ? resoudreStyle(p.disposition, p.cible.ligne, p.cible.cle, champ(p.module, p.cible.cle)?.type)
    : null;
  const presser = (style: EntreeStyle) =>
    p.surDisposition(appliquerAlignement(p.disposition, p.cible, p.portee, style));
  return (
    <div
      className="korvex-barre-alignement"
      role="toolbar"
      aria-label="Alignement et espacement des cellules du tableau"
      data-testid="barre-alignement-cellules"
    >
      <span className="korvex-cible-alignement">{libelleCible(p.module, p.cible, p.numeroLigne)}</span>
      <span className="korvex-groupe-alignement">
        Portée
        {(
          [
            ['cellule', 'Cellule'],
            ['colonne', 'Colonne'],
          ] as const
        ).map(([valeur, texte]) => (
          <button
            key={valeur}
            type="button"
            aria-pressed={p.portee === valeur}
            className={p.portee === valeur ? `${BOUTON} korvex-choix-actif` : BOUTON}
            data-testid={`align-portee-${valeur}`}
            onClick={() => p.surPortee(valeur)}
          >
            {texte}
          </button>
        ))}
      </span>
      {GROUPES.map((g) => (
        <span key={g.prop} className="korvex-groupe-alignement">
          {g.titre}
          {g.valeurs.map(([valeur, texte]) => {
            const actif = resolu
              ? resolu[g.prop] === valeur
              : g.prop === 'pad' && p.disposition.densiteGlobale === valeur;
            return (
              <button
                key={valeur}
                type="button"
                aria-pressed={actif}
                className={actif ? `${BOUTON} korvex-choix-actif` : BOUTON}
                disabled={g.prop !== 'pad' && !p.cible}
                data-testid={`${g.prefixe}${valeur}`}
                onClick={() => presser({ [g.prop]: valeur } as EntreeStyle)}
              >
                {texte}
              </button>
            );
          })}
        </span>
      ))}
      <button type="button" className={BOUTON} data-testid="align-reset" onClick={p.surReinitialiser}>
        Réinitialiser
      </button>
    </div>
  );
}
