// One field of the record form: its label (with "?" for the hint), the input its type
// calls for, the hint and the error. The block carries its place in the adaptive grid.
import { useId } from 'react';
import type { CSSProperties } from 'react';
import { presentationChamp } from '../champs/libelles';
import { typeChamp } from '../definitions';
import type { Fiche, FieldDefinition } from '../definitions/types';
import type { PlaceChamp } from './disposition';
import { SaisieChamp, type AttributsCommuns } from './SaisieChamp';
import './formulaire.css';

export interface ProprietesChampFormulaire {
  champ: FieldDefinition;
  valeur: unknown;
  erreur?: string;
  devise: string;
  place: PlaceChamp;
  /** Records of the referenced table, offered as suggestions. */
  suggestions?: readonly Fiche[];
  /** Opens the quick-create dialog of the referenced module (reference fields only). */
  creationRapide?: { titre: string; ouvrir: () => void };
  /** False in the quick-create dialog, whose fields would repeat the form's test ids. */
  identifiable?: boolean;
  surChangement: (cle: string, valeur: unknown) => void;
}

export function ChampFormulaire({
  champ,
  valeur,
  erreur,
  devise,
  place,
  suggestions,
  creationRapide,
  identifiable = true,
  surChangement,
}: ProprietesChampFormulaire) {
  const id = useId();
  const presentation = presentationChamp(champ, devise);
  const type = typeChamp(champ);
  const label = presentation.label + (champ.obligatoire ? ' *' : '');
  const idErreur = `${id}-erreur`;
  const idAide = `${id}-aide`;
  const communs: AttributsCommuns = {
    id,
    'aria-invalid': erreur ? true : undefined,
    'aria-describedby': erreur ? `${idAide} ${idErreur}` : idAide,
    'aria-required': champ.obligatoire ? true : undefined,
  };

  const saisie = (
    <SaisieChamp
      champ={champ}
      type={type}
      presentation={presentation}
      valeur={valeur}
      erreur={erreur}
      devise={devise}
      communs={communs}
      suggestions={suggestions}
      creationRapide={creationRapide}
      surValeur={(v) => surChangement(champ.cle, v)}
    />
  );

  const style = { '--korvex-ratio': `${place.pourcentage}%` } as CSSProperties;
  return (
    <div
      className={`korvex-champ${champ.court || type === 'date' ? ' court' : ''}`}
      data-testid={identifiable && type !== 'date' ? `champ-${champ.cle}` : undefined}
      data-profil-largeur={place.profil}
      data-ratio-pct={place.pourcentage}
      data-ligne-form={place.ligne}
      data-mob-col={place.colonneMobile}
      style={style}
    >
      <div className="korvex-champ-entete">
        <label htmlFor={id} title={presentation.tooltip}>
          {label}
        </label>
        <span className="korvex-champ-aide-marque" title={presentation.hint} aria-hidden="true">
          ?
        </span>
      </div>
      {saisie}
      <p className="korvex-champ-aide" id={idAide}>
        {presentation.hint}
      </p>
      {erreur && type !== 'date' && (
        <p className="korvex-champ-erreur" id={idErreur} role="alert">
          {erreur}
        </p>
      )}
    </div>
  );
}
