// The list on wide screens: a selection column, the module's first six columns with their
// full labels (click to sort), and the row actions.
import { trouverChamp, typeChamp } from '../definitions';
import { estMontantListe } from '../champs/montants';
import type { ModuleDefinition } from '../definitions/types';
import { BadgeExemple } from './Badges';
import { ValeurCellule, texteValeur } from './cellules';
import { EnteteTri, TableListe } from './TableListe';
import { Icone } from '../../interface/Icone';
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
  const { module, criteres, presentation } = p;
  const colonnes = module.colonnes.slice(0, 6);

  return (
    <TableListe
      liste={p}
      classe="korvex-liste-large"
      hauteurLigne={HAUTEUR_LIGNE_LARGE}
      colonnes={
        <>
          {colonnes.map((cle, i) => (
            <col key={cle} style={{ width: largeurColonne(module, cle, i) }} />
          ))}
          <col className="korvex-col-actions" />
        </>
      }
      entetes={
        <>
          {colonnes.map((cle) => (
            <EnteteTri
              key={cle}
              cle={cle}
              criteres={criteres}
              className={alignementLarge(module, cle)}
              libelle={trouverChamp(module, cle)?.libelle ?? cle}
              marques={[' [A-Z]', ' [Z-A]']}
              surTri={p.surTri}
              presentation={p.presentation}
            />
          ))}
          <th scope="col" className="korvex-col-actions">
            Actions
          </th>
        </>
      }
      cellules={(fiche, nom, numero) => (
        <>
          {colonnes.map((cle, c) => {
            const champ = trouverChamp(module, cle);
            const rendu = presentation?.cellule(fiche, cle);
            return (
              <td
                key={cle}
                className={`${alignementLarge(module, cle)}${rendu?.choisie ? ' korvex-cellule-choisie' : ''}`}
                title={texteValeur(champ, fiche[cle], p.devise)}
                style={rendu?.style}
                {...rendu?.attributs}
                onClick={presentation ? () => presentation.surClicCellule(fiche, cle, numero) : undefined}
                onDoubleClick={presentation ? () => presentation.surDoubleClicCellule(fiche, cle, numero) : undefined}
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
        </>
      )}
    />
  );
}
