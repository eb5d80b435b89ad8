// The logo, signature and stamp: imported, switched on or off, and the way back to handwriting.
import type { ChangeEvent } from 'react';
import type { OrganisationSettings } from '../parametres-organisation';
import { TEXTES_PARAMETRES as T } from './messages';
import { HAUTEUR_APERCU_VISUEL_PX, TYPES_IMAGES_ACCEPTES, VISUELS, type DefinitionVisuel } from './reglages';

export interface ProprietesSectionVisuels {
  readonly structure: OrganisationSettings;
  readonly occupe: boolean;
  surImport(visuel: DefinitionVisuel, fichier: File): void;
  surCase(visuel: DefinitionVisuel, coche: boolean): void;
  surManuscrit(): void;
}

export function SectionVisuels({ structure: s, occupe, surImport, surCase, surManuscrit }: ProprietesSectionVisuels) {
  const importer = (visuel: DefinitionVisuel) => (e: ChangeEvent<HTMLInputElement>) => {
    const champ = e.currentTarget;
    const fichier = champ.files?.[0];
    // The same file picked again must still count as a new pick.
    champ.value = '';
    if (fichier !== undefined) surImport(visuel, fichier);
  };
  return (
    <section id="param-visuels" className="korvex-param-section" aria-labelledby="param-visuels-titre">
      <h3 id="param-visuels-titre">{T.titreVisuels}</h3>
      <ul className="korvex-param-visuels">
        {VISUELS.map((v) => (
          <li key={v.membre} className="korvex-param-visuel">
            <label className={`korvex-bouton secondaire korvex-param-import${occupe ? ' inactif' : ''}`}>
              {v.libelleImport}
              <input
                type="file"
                accept={TYPES_IMAGES_ACCEPTES}
                data-testid={`param-import-${v.testId}`}
                disabled={occupe}
                onChange={importer(v)}
              />
            </label>
            <label className="korvex-param-case">
              <input
                type="checkbox"
                data-testid={`param-case-${v.testId}`}
                checked={s[v.drapeau]}
                disabled={occupe}
                onChange={(e) => surCase(v, e.currentTarget.checked)}
              />
              {v.libelleCase}
            </label>
            {s[v.membre] !== undefined && s[v.membre] !== '' && (
              <img
                className="korvex-param-apercu-visuel"
                src={s[v.membre]}
                alt={v.alternative}
                style={{ height: HAUTEUR_APERCU_VISUEL_PX, maxWidth: v.largeurMaxPx }}
              />
            )}
          </li>
        ))}
      </ul>
      <div className="korvex-param-actions">
        <button type="button" className="korvex-bouton secondaire" disabled={occupe} onClick={surManuscrit}>
          {T.retourManuscrit}
        </button>
      </div>
    </section>
  );
}
