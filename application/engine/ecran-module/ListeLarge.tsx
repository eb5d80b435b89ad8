// The list on wide screens: a selection column, the module's first six columns with their
// full labels (click to sort), and the row actions.
import { useRef } from 'react';
import { libelleFiche } from '../champs/valeurs';
import { trouverChamp, typeChamp } from '../definitions';
import { estMontantListe } from '../champs/montants';
import type { ModuleDefinition } from '../definitions/types';
import { BadgeExemple } from './Badges';
import { ValeurCellule, texteValeur } from './cellules';
import { useFenetreLignes } from './fenetre-lignes';
import { Icone } from '../coque/Icone';
import type { ProprietesListe } from './proprietes-liste';

export const HAUTEUR_LIGNE_LARGE = 48;

/** Widths that fit what a column holds; text columns share the rest of the row. */
function largeurColonne(module: ModuleDefinition, cle: string, position: number): string | undefined {
  if (position === 0) return '180px';
  const champ = trouverChamp(module, cle);
  if (!champ) return undefined;
  const type = typeChamp(champ);
  if (type === 'date') return '112px';
  if (estMontantListe(champ) || type === 'entier' || type === 'decimal' || type === 'calcule') return '140px';
  if (type === 'statut') return '170px';
  return undefined;
}

function alignementLarge(module: ModuleDefinition, cle: string): string {
  const champ = trouverChamp(module, cle);
  if (!champ) return '';
  const type = typeChamp(champ);
  if (estMontantListe(champ) || type === 'entier' || type === 'decimal') return 'korvex-droite';
  if (type === 'statut' || type === 'date') return 'korvex-centre';
  return '';
}

export function ListeLarge(p: ProprietesListe) {
  const { module, fiches, criteres } = p;
  const colonnes = module.colonnes.slice(0, 6);
  const corps = useRef<HTMLTableSectionElement>(null);
  const { debut, fin } = useFenetreLignes(fiches.length, HAUTEUR_LIGNE_LARGE, corps);
  const toutes = fiches.length > 0 && fiches.every((f) => p.selection.has(f.id));

  return (
    <div className="korvex-liste-cadre">
      <table
        className="korvex-liste korvex-liste-large"
        data-testid={`liste-${module.id}`}
        aria-rowcount={fiches.length + 1}
      >
        <colgroup>
          <col className="korvex-col-selection" />
          {colonnes.map((cle, i) => (
            <col key={cle} style={{ width: largeurColonne(module, cle, i) }} />
          ))}
          <col className="korvex-col-actions" />
        </colgroup>
        <thead>
          <tr aria-rowindex={1}>
            <th className="korvex-col-selection" scope="col">
              <input
                type="checkbox"
                aria-label="Tout sélectionner"
                checked={toutes}
                onChange={(e) => p.surToutSelectionner(e.target.checked)}
              />
            </th>
            {colonnes.map((cle) => {
              const champ = trouverChamp(module, cle);
              const triee = criteres.triColonne === cle;
              return (
                <th
                  key={cle}
                  scope="col"
                  className={alignementLarge(module, cle)}
                  aria-sort={triee ? (criteres.triSens === 'asc' ? 'ascending' : 'descending') : undefined}
                >
                  <button type="button" className="korvex-entete-tri" onClick={() => p.surTri(cle)}>
                    {(champ?.libelle ?? cle) + (triee ? (criteres.triSens === 'asc' ? ' [A-Z]' : ' [Z-A]') : '')}
                  </button>
                </th>
              );
            })}
            <th scope="col" className="korvex-col-actions">
              Actions
            </th>
          </tr>
        </thead>
        <tbody ref={corps}>
          {debut > 0 && (
            <tr className="korvex-espaceur" aria-hidden="true" style={{ height: debut * HAUTEUR_LIGNE_LARGE }} />
          )}
          {fiches.slice(debut, fin).map((fiche, i) => {
            const nom = libelleFiche(fiche);
            return (
              <tr key={fiche.id} className="korvex-ligne" aria-rowindex={debut + i + 2}>
                <td className="korvex-col-selection">
                  <input
                    type="checkbox"
                    aria-label={`Sélectionner ${nom}`}
                    checked={p.selection.has(fiche.id)}
                    onChange={(e) => p.surSelection(fiche.id, e.target.checked)}
                  />
                </td>
                {colonnes.map((cle, c) => {
                  const champ = trouverChamp(module, cle);
                  return (
                    <td
                      key={cle}
                      className={alignementLarge(module, cle)}
                      title={texteValeur(champ, fiche[cle], p.devise)}
                    >
                      <span className="korvex-cellule">
                        {c === 0 && fiche.est_exemple === true && <BadgeExemple />}
                        <ValeurCellule champ={champ} valeur={fiche[cle]} devise={p.devise} />
                      </span>
                    </td>
                  );
                })}
                <td className="korvex-col-actions">
                  <span className="korvex-actions-ligne">
                    <button
                      type="button"
                      className="korvex-bouton-secondaire korvex-petit"
                      onClick={() => p.surOuvrir(fiche)}
                    >
                      Ouvrir
                    </button>
                    {p.peutEcrire && (
                      <button
                        type="button"
                        className="korvex-bouton-icone"
                        aria-label="Modifier"
                        title={`Modifier ${nom}`}
                        onClick={() => p.surModifier(fiche)}
                      >
                        <Icone nom="crayon" />
                      </button>
                    )}
                  </span>
                </td>
              </tr>
            );
          })}
          {fin < fiches.length && (
            <tr
              className="korvex-espaceur"
              aria-hidden="true"
              style={{ height: (fiches.length - fin) * HAUTEUR_LIGNE_LARGE }}
            />
          )}
        </tbody>
      </table>
    </div>
  );
}
