// One page of the viewer's true-to-scale A4 sheet.
import { forwardRef } from 'react';
import type { CSSProperties } from 'react';
import { MARGES_ECRAN, type AlignementH, type CellStyle, type Densite } from './disposition-tableau';
import { DIMENSIONS_MM, FORMAT_COURT, GEOMETRIE, LIBELLE_ORIENTATION, type Orientation } from './geometrie';
import type { DocumentRequest } from './requete';

export interface ProprietesFeuille {
  requete: DocumentRequest;
  orientation: Orientation;
  /** First and last (excluded) row of this page. */
  debut: number;
  fin: number;
  page: number;
  nbPages: number;
}

function style(s: Partial<CellStyle> | undefined, colonne: AlignementH | undefined, densite: Densite): CSSProperties {
  return {
    textAlign: s?.h ?? colonne ?? 'left',
    verticalAlign: s?.v ?? 'middle',
    padding: MARGES_ECRAN[s?.pad ?? densite],
  };
}

export const FeuilleA4 = forwardRef<HTMLDivElement, ProprietesFeuille>(function FeuilleA4(
  { requete, orientation, debut, fin, page, nbPages },
  ref,
) {
  const s = requete.structure;
  const geometrie = GEOMETRIE[orientation];
  const densite = requete.densiteTableau ?? 'normal';
  const alignements = requete.alignements ?? [];
  const fiche = requete.typeDocument === 'fiche';
  const derniere = page === nbPages - 1;
  const logo = s.afficherLogo && s.logoDataUrl ? s.logoDataUrl : undefined;
  const signature = s.apposerSignature && s.signatureDataUrl ? s.signatureDataUrl : undefined;
  const cachet = s.apposerCachet && s.cachetDataUrl ? s.cachetDataUrl : undefined;
  const signataire = [s.signataireTitre, s.signataireNom].filter((t) => t && t.trim() !== '').join(' ');
  const nb = requete.entetes.length;

  return (
    <div
      ref={ref}
      className={`korvex-feuille-a4 korvex-feuille-${orientation}`}
      data-testid="apercu-feuille-a4"
      data-orientation={orientation}
      style={{ width: geometrie.largeurFeuillePx, minHeight: geometrie.hauteurFeuillePx }}
    >
      <div className="korvex-feuille-bande" aria-hidden="true">
        <span />
        <span />
      </div>
      <div className="korvex-feuille-entete" data-testid="doc-a4-header-3col">
        <div>
          <div className="korvex-feuille-nom">{s.nomOrganisme}</div>
          {s.niveaux
            .filter((n) => n.trim() !== '')
            .map((n, i) => (
              <div key={i} className="korvex-feuille-niveau">
                {n}
              </div>
            ))}
        </div>
        <div className="korvex-feuille-logo">{logo && <img src={logo} alt="Logo entreprise" />}</div>
        <div className="korvex-feuille-mentions">
          {s.mentionsDroite && <div>{s.mentionsDroite}</div>}
          {requete.reference && <div>{`Réf. : ${requete.reference}`}</div>}
          <div>{`Date : ${requete.dateDocument}`}</div>
          <div>{`Format : ${FORMAT_COURT[orientation]}`}</div>
        </div>
      </div>
      <h2 className="korvex-feuille-titre">{requete.titre}</h2>
      <p className="korvex-feuille-sous-titre">
        {`Format ${LIBELLE_ORIENTATION[orientation]} (${DIMENSIONS_MM[orientation]})`}
        {nb > 0 ? ` · ${nb} colonnes` : ''}
      </p>
      {nb > 0 && (
        <table className="korvex-feuille-table">
          {requete.largeursColonnes?.length === nb && (
            <colgroup>
              {requete.largeursColonnes.map((l, c) => (
                <col key={c} style={{ width: `${l}%` }} />
              ))}
            </colgroup>
          )}
          <thead>
            <tr>
              {requete.entetes.map((t, c) => (
                <th key={c} style={style(requete.alignementsEntetes?.[c], alignements[c], densite)}>
                  {t}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {requete.lignes.slice(debut, fin).map((ligne, i) => {
              const r = debut + i;
              return (
                <tr key={r} className={r % 2 === 1 ? 'korvex-feuille-teinte' : undefined}>
                  {requete.entetes.map((_, c) => (
                    <td
                      key={c}
                      className={fiche && (c === 0 || c === 2) ? 'korvex-feuille-rubrique' : undefined}
                      style={style(requete.alignementsCellules?.[r]?.[c], alignements[c], densite)}
                    >
                      {ligne[c] ?? ''}
                    </td>
                  ))}
                </tr>
              );
            })}
            {derniere && requete.ligneTotaux && (
              <tr className="korvex-feuille-totaux">
                {requete.entetes.map((_, c) => (
                  <td
                    key={c}
                    style={{
                      textAlign: alignements[c] ?? (c === 0 ? 'left' : 'right'),
                      padding: MARGES_ECRAN[densite],
                    }}
                  >
                    {requete.ligneTotaux?.[c] ?? ''}
                  </td>
                ))}
              </tr>
            )}
          </tbody>
        </table>
      )}
      {derniere && requete.signable && (
        <div className="korvex-feuille-signature">
          <div className="korvex-feuille-fait">{`Fait à ${s.villeSignature || '________'}, le ${requete.dateDocument}`}</div>
          <div className="korvex-feuille-fonction">{s.signataireFonction || 'Le Responsable'}</div>
          {signature || cachet ? (
            <>
              <div className="korvex-feuille-visuels">
                {signature && <img className="korvex-feuille-image-signature" src={signature} alt="Signature" />}
                {cachet && <img className="korvex-feuille-image-cachet" src={cachet} alt="Cachet" />}
              </div>
              <div className="korvex-feuille-importee">Signature importée</div>
            </>
          ) : (
            <div className="korvex-feuille-vide">Signature et cachet</div>
          )}
          {signataire && <div className="korvex-feuille-signataire">{signataire}</div>}
        </div>
      )}
      <div className="korvex-feuille-pied">
        <span>{s.nomOrganisme}</span>
        <strong>{`${FORMAT_COURT[orientation]} · Page ${page + 1} / ${nbPages}`}</strong>
      </div>
    </div>
  );
});
